/*
 * Joins a message window to a toolkit main window and turns menus, tool bars and keys into
 * commands. One QAction per command id is shared by the menu item and the button; choosing it
 * posts WM_COMMAND to the frame, and handleMessage() sends it along the route of active child, MDI
 * client, frame and application until one target runs it. State flows the other way:
 * queryCommand() asks the same route, and applyState() writes the answer to the action when a
 * pop-up opens, on a timer for tool-bar ids, or in updateCommands().
 */
#include "platform/ui/Frame.h"

#include "platform/ui/Application.h"
#include "platform/ui/DisplayLossWatch.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/private/MdiImpl.h"
#include "platform/ui/private/StatusBarImpl.h"
#include "platform/ui/private/ToolBarImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include <map>
#include <set>

namespace plat {
namespace {

// Milliseconds between two enabler passes over the tool-bar commands. A button has no opening
// event to refresh it as a pop-up has, so its state may lag by about this long.
constexpr int kToolBarPassMs = 250;

// Closing from the title bar asks the frame, which may refuse.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(Frame& owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignored whatever the answer: closeWindow() hides the window itself when the program
        // agrees, so the toolkit must not close it as well.
        event->ignore();
        owner_.closeWindow();
    }

private:
    Frame& owner_;
};

// Clears the hint when the mouse leaves a tool-bar button.
class HintClearer : public QObject {
public:
    HintClearer(QObject* parent, StatusBar& bar) : QObject(parent), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            bar_.clearHint();
        return QObject::eventFilter(watched, event);
    }

private:
    StatusBar& bar_;
};

// The frame's accelerators come first: a child window's own keys for the
// same combinations are taken from it as it joins the MDI client (a child's
// system menu closes it by Ctrl+W besides Ctrl+F4), else such a key would
// belong to two owners and choose neither.
class ChildKeys : public QObject {
public:
    // Keeps a reference to the frame's map, not a copy, so that accelerators set after
    // construction count too; the map must outlive this object.
    ChildKeys(QObject* parent, const std::map<std::uint32_t, QKeySequence>& frameKeys)
        : QObject(parent), frameKeys_(frameKeys)
    {
    }

    void yield(QObject& child) const
    {
        // The search covers the whole subtree, and only the clashing keys go: with Ctrl+W a frame
        // key, an action holding Ctrl+F4 and Ctrl+W keeps Ctrl+F4.
        for (QAction* action : child.findChildren<QAction*>()) {
            QList<QKeySequence> kept = action->shortcuts();
            if (kept.removeIf([this](const QKeySequence& keys) { return isFrameKey(keys); }) > 0)
                action->setShortcuts(kept);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            yield(*static_cast<QChildEvent*>(event)->child());
        return QObject::eventFilter(watched, event);
    }

private:
    bool isFrameKey(const QKeySequence& keys) const
    {
        for (const auto& [id, frameKeys] : frameKeys_)
            if (keys == frameKeys)
                return true;
        return false;
    }

    const std::map<std::uint32_t, QKeySequence>& frameKeys_;
};

// Reads back the id that commandAction() stored. 0 stands for no command: separators, pop-up
// titles and the window list carry no data, and callers skip them.
std::uint32_t actionId(const QAction* action)
{
    QVariant data = action->data();
    return data.isValid() ? data.value<quint32>() : 0;
}

} // namespace

struct Frame::Impl {
    QPointer<FrameWindow> window;
    std::unique_ptr<MdiClient> client;
    std::unique_ptr<StatusBar> statusBar;
    std::vector<std::pair<std::unique_ptr<StatusBar>, QPointer<QToolBar>>> dockedStatusBars;
    std::vector<std::unique_ptr<ToolBar>> toolBars;
    // The window owns the actions. An id must be erased here when its action is deleted, or the
    // map would keep a dangling pointer.
    std::map<std::uint32_t, QAction*> actions;
    std::set<std::uint32_t> toolBarIds;
    std::map<std::uint32_t, std::string> hints;
    std::function<std::string(std::uint32_t)> hintLookup;
    QPointer<QMenu> windowMenu;
    std::vector<QAction*> windowListActions;
    std::map<std::uint32_t, std::vector<QAction*>> menuGroups;   // by first id: the items and their separator
    std::map<std::uint32_t, QKeySequence> accelerators;          // by command id
    HintClearer* hintClearer = nullptr;
    ChildKeys* childKeys = nullptr;
    ShowCommand showCommand = ShowCommand::Normal;
};

namespace {

// Applies only what the enabler set: without a check state or text the action keeps its present
// one. As the action is shared, menu item and button change together. A command once given a check
// state stays checkable.
void applyState(QAction* action, const CommandEnabler& state)
{
    action->setEnabled(state.enabled());
    if (state.checked()) {
        action->setCheckable(true);
        action->setChecked(*state.checked());
    }
    if (state.text())
        action->setText(QString::fromStdString(*state.text()));
}

} // namespace

Frame::Frame(const std::string& title, std::unique_ptr<MdiClient> client, const std::string& className)
    : impl_(std::make_unique<Impl>())
{
    impl_->window = new FrameWindow(*this);
    impl_->window->setWindowTitle(QString::fromStdString(title));
    impl_->client = std::move(client);
    impl_->client->impl().frame = this;
    impl_->window->setCentralWidget(impl_->client->impl().area);
    impl_->statusBar = std::make_unique<StatusBar>();
    impl_->window->setStatusBar(impl_->statusBar->impl().bar);
    impl_->hintClearer = new HintClearer(impl_->window, *impl_->statusBar);
    impl_->childKeys = new ChildKeys(impl_->window, impl_->accelerators);
    impl_->client->impl().area->viewport()->installEventFilter(impl_->childKeys);
    create(title, className);
    registerWidget(handle(), impl_->window, this, this);
    onCommand(CmExit, [this] { closeWindow(); });

    // The timer belongs to the window, so it ends with it in ~Frame(), before the Impl that its
    // callback reads is destroyed.
    auto* timer = new QTimer(impl_->window);
    QObject::connect(timer, &QTimer::timeout, [this] {
        for (std::uint32_t id : impl_->toolBarIds)
            applyState(impl_->actions[id], queryCommand(id));
    });
    timer->start(kToolBarPassMs);
}

// The registry entry goes first, while the handle is still valid. The client and the bars go while
// the main window still exists; the window, parent of the actions, the timer and the shortcuts, is
// last.
Frame::~Frame()
{
    unregisterWidget(handle());
    impl_->client.reset();
    impl_->toolBars.clear();
    for (auto& [bar, holder] : impl_->dockedStatusBars) {
        bar.reset();
        delete holder.data();
    }
    impl_->statusBar.reset();
    delete impl_->window.data();
}

MdiClient& Frame::client() const { return *impl_->client; }

void Frame::setTitle(const std::string& title)
{
    // A lost display takes no title (the request would end the process).
    if (!displayLost())
        impl_->window->setWindowTitle(QString::fromStdString(title));
    setWindowTitle(handle(), title);
}

std::string Frame::title() const { return impl_->window->windowTitle().toStdString(); }

void Frame::show(ShowCommand command)
{
    impl_->showCommand = command;
    switch (command) {
    case ShowCommand::Hide: impl_->window->hide(); break;
    case ShowCommand::Normal: impl_->window->showNormal(); break;
    case ShowCommand::Minimized:
    case ShowCommand::MinNoActive: impl_->window->showMinimized(); break;
    case ShowCommand::Maximized: impl_->window->showMaximized(); break;
    }
}

ShowCommand Frame::showCommand() const { return impl_->showCommand; }

namespace {

// A menu item shows its command's accelerator on the right. The key itself
// is the frame's shortcut (see setAccelerators), which asks the enablers
// first; the item's own shortcut only takes keys while its menu has the
// focus, when the item's state is fresh.
void showAccelerator(const Frame::Impl& impl, std::uint32_t id, QAction* action)
{
    auto it = impl.accelerators.find(id);
    if (it == impl.accelerators.end())
        return;
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcut(it->second);
}

// The one action of a command id, shared by its menu item and its button.
QAction* commandAction(Frame& frame, Frame::Impl& impl, std::uint32_t id, const char* text)
{
    // The first caller's text stays: a tool-bar entry for an id already in the menu gets the
    // menu's action, and its label is not used here.
    auto it = impl.actions.find(id);
    if (it != impl.actions.end())
        return it->second;
    auto* action = new QAction(QString::fromUtf8(text), impl.window);
    action->setData(QVariant::fromValue<quint32>(id));
    showAccelerator(impl, id, action);
    // Qt has already flipped a checkable action when this runs, and checked is the new state: a
    // checked item arrives as false and is set back to true. The command is posted, not run here,
    // so it runs later from the message loop.
    QObject::connect(action, &QAction::triggered, [&frame, action, id](bool checked) {
        if (action->isCheckable())
            action->setChecked(!checked);   // the check mark is the program's to set
        postMessage(frame.handle(), WM_COMMAND, id);
    });
    QObject::connect(action, &QAction::hovered, [&frame, &impl, id] { impl.statusBar->showHint(frame.hint(id)); });
    impl.actions[id] = action;
    return action;
}

// Reads a flat table recursively: all levels share index, Popup descends, and End returns to the
// menu above. With Popup, Item, Separator, End, Popup, the inner call takes entries 1 to 3 and the
// outer loop goes on at entry 4.
void fillMenu(Frame& frame, Frame::Impl& impl, QWidget* menu, MenuTable table, std::size_t& index)
{
    while (index < table.size()) {
        const MenuEntry& entry = table[index++];
        switch (entry.kind) {
        case MenuEntry::End:
            return;
        case MenuEntry::Separator:
            if (auto* popup = qobject_cast<QMenu*>(menu))
                popup->addSeparator();
            break;
        case MenuEntry::Item: {
            QAction* action = commandAction(frame, impl, entry.id, entry.text);
            if (*entry.hint)
                impl.hints[entry.id] = entry.hint;
            action->setEnabled(!(entry.flags & MenuEntry::Greyed));
            if (entry.flags & MenuEntry::Checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            menu->addAction(action);
            break;
        }
        case MenuEntry::Popup: {
            auto* popup = new QMenu(QString::fromUtf8(entry.text), menu);
            menu->addAction(popup->menuAction());
            // Separators and nested pop-ups give id 0 and keep their state; a nested pop-up asks
            // for its own items when it opens.
            QObject::connect(popup, &QMenu::aboutToShow, [&frame, popup] {
                for (QAction* action : popup->actions())
                    if (std::uint32_t id = actionId(action))
                        applyState(action, frame.queryCommand(id));
            });
            QObject::connect(popup, &QMenu::aboutToHide, [&impl] { impl.statusBar->clearHint(); });
            if (*entry.hint) {
                const std::string hint = entry.hint;
                QObject::connect(popup->menuAction(), &QAction::hovered,
                                 [&impl, hint] { impl.statusBar->showHint(hint); });
            }
            if (entry.flags & MenuEntry::WindowList)
                impl.windowMenu = popup;
            fillMenu(frame, impl, popup, table, index);
            break;
        }
        }
    }
}

// The Window pop-up ends with the shown MDI children, the active one checked.
void listChildren(Frame::Impl& impl)
{
    for (QAction* action : impl.windowListActions)
        delete action;
    impl.windowListActions.clear();
    std::vector<MdiChild*> children = impl.client->children();
    std::erase_if(children, [](const MdiChild* child) { return !child->isVisible(); });
    if (children.empty())
        return;
    impl.windowListActions.push_back(impl.windowMenu->addSeparator());
    MdiChild* active = impl.client->activeChild();
    int number = 1;
    for (MdiChild* child : children) {
        // With children Map and Log the texts are "&1 Map" and "&2 Log". The title is filled in
        // last, so a percent sign with a digit in it stays as it is.
        QString text = QStringLiteral("&%1 %2").arg(number++).arg(QString::fromStdString(child->title()));
        QAction* action = impl.windowMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(child == active);
        MdiClient* client = impl.client.get();
        // Keeps the handle, not the child pointer: a child destroyed while its entry still exists
        // is then simply not found in the client's list.
        WindowHandle target = child->handle();
        QObject::connect(action, &QAction::triggered, [client, target] {
            for (MdiChild* c : client->children())
                if (c->handle() == target)
                    client->activate(*c);
        });
        impl.windowListActions.push_back(action);
    }
}

} // namespace

void Frame::setMenu(MenuTable table)
{
    QMenuBar* bar = impl_->window->menuBar();
    bar->clear();
    impl_->windowListActions.clear();
    std::size_t index = 0;
    fillMenu(*this, *impl_, bar, table, index);
    // Connected after fillMenu()'s own aboutToShow handler, so the enablers run first and the
    // child list is built after them.
    if (impl_->windowMenu)
        QObject::connect(impl_->windowMenu, &QMenu::aboutToShow, [this] { listChildren(*impl_); });
}

// Replaces the group's items, placing the new ones before the item beforeId. Texts beyond lastId
// are dropped: with ids 100 to 102 and four texts, the first three are shown. When beforeId is in
// no menu, the old items still go and nothing is added.
void Frame::setMenuGroup(std::uint32_t firstId, std::uint32_t lastId, std::uint32_t beforeId,
                         const std::vector<std::string>& texts)
{
    for (QAction* old : impl_->menuGroups[firstId]) {
        // The map entry must go too: commandAction() would otherwise return the deleted action
        // instead of making one with the new text. The separator has id 0 and no entry.
        if (std::uint32_t id = actionId(old))
            impl_->actions.erase(id);
        delete old;   // leaves every menu that shows it
    }
    impl_->menuGroups[firstId].clear();

    auto before = impl_->actions.find(beforeId);
    if (before == impl_->actions.end())
        return;
    QMenu* popup = nullptr;
    for (QMenu* menu : impl_->window->menuBar()->findChildren<QMenu*>())
        if (menu->actions().contains(before->second))
            popup = menu;
    if (!popup)
        return;
    std::vector<QAction*>& group = impl_->menuGroups[firstId];
    std::uint32_t id = firstId;
    for (const std::string& text : texts) {
        if (id > lastId)
            break;
        QAction* action = commandAction(*this, *impl_, id++, text.c_str());
        // Each item goes directly before the same action, thus after the previous item, which
        // keeps the order of the texts; the separator comes last. Inserting into a std::map leaves
        // the iterator before valid.
        popup->insertAction(before->second, action);
        group.push_back(action);
    }
    if (!group.empty())
        group.push_back(popup->insertSeparator(before->second));
}

void Frame::setAccelerators(AcceleratorTable table)
{
    for (const Accelerator& accelerator : table) {
        const QKeySequence keys = QKeySequence::fromString(QString::fromUtf8(accelerator.keys));
        const std::uint32_t id = accelerator.id;
        impl_->accelerators[id] = keys;
        auto* shortcut = new QShortcut(keys, impl_->window);
        QObject::connect(shortcut, &QShortcut::activated, impl_->window, [this, id] { chooseCommand(id); });
        if (auto it = impl_->actions.find(id); it != impl_->actions.end())
            showAccelerator(*impl_, id, it->second);
    }
    // Children that joined before this call met the event filter when these keys were unknown, so
    // they give them up now; later ones do so on joining.
    for (QMdiSubWindow* child : impl_->client->impl().area->subWindowList())
        impl_->childKeys->yield(*child);
}

void Frame::setHintLookup(std::function<std::string(std::uint32_t)> lookup) { impl_->hintLookup = std::move(lookup); }

std::string Frame::hint(std::uint32_t id) const
{
    auto it = impl_->hints.find(id);
    if (it != impl_->hints.end())
        return it->second;
    return impl_->hintLookup ? impl_->hintLookup(id) : std::string();
}

ToolBar& Frame::addToolBar(const std::string& caption, ToolBarTable table, int fontPointSize)
{
    auto toolBar = std::make_unique<ToolBar>();
    auto actionFor = [this](const ToolBarEntry& entry) {
        // Must be read before commandAction(), which enters the id in the map.
        const bool known = impl_->actions.count(entry.id) != 0;
        QAction* action = commandAction(*this, *impl_, entry.id, entry.label);
        if (*entry.hint)
            impl_->hints[entry.id] = entry.hint;
        if (!known)
            action->setEnabled(false);   // a new button waits for the enablers' pass
        impl_->toolBarIds.insert(entry.id);
        return action;
    };
    auto watchButton = [this](QWidget* button, std::uint32_t) {
        if (button)
            button->installEventFilter(impl_->hintClearer);
    };
    buildToolBar(*toolBar, impl_->window, QString::fromStdString(caption), table, fontPointSize, actionFor,
                 watchButton);
    impl_->toolBars.push_back(std::move(toolBar));
    return *impl_->toolBars.back();
}

StatusBar& Frame::statusBar() const { return *impl_->statusBar; }

StatusBar& Frame::addDockedStatusBar(const std::string& caption)
{
    auto bar = std::make_unique<StatusBar>();
    auto* holder = new QToolBar(QString::fromStdString(caption), impl_->window);
    holder->setObjectName(QString::fromStdString(caption));
    holder->addWidget(bar->impl().bar);
    impl_->window->addToolBar(Qt::BottomToolBarArea, holder);
    impl_->dockedStatusBars.emplace_back(std::move(bar), holder);
    return *impl_->dockedStatusBars.back().first;
}

void Frame::removeDockedStatusBar(StatusBar& bar)
{
    auto& bars = impl_->dockedStatusBars;
    for (auto it = bars.begin(); it != bars.end(); ++it) {
        if (it->first.get() != &bar)
            continue;
        it->first.reset();
        delete it->second.data();
        bars.erase(it);
        return;
    }
}

// The first bar that has the id takes the text: tool bars in the order added, then the main status
// bar, then the docked ones. gadgetText() searches in the same order, so both reach the same
// gadget.
bool Frame::setGadgetText(std::uint32_t id, const std::string& text)
{
    for (auto& toolBar : impl_->toolBars)
        if (toolBar->setText(id, text))
            return true;
    if (impl_->statusBar->setText(id, text))
        return true;
    for (auto& docked : impl_->dockedStatusBars)
        if (docked.first->setText(id, text))
            return true;
    return false;
}

std::string Frame::gadgetText(std::uint32_t id) const
{
    for (auto& toolBar : impl_->toolBars)
        if (toolBar->hasGadget(id))
            return toolBar->text(id);
    if (impl_->statusBar->hasGadget(id))
        return impl_->statusBar->text(id);
    for (auto& docked : impl_->dockedStatusBars)
        if (docked.first->hasGadget(id))
            return docked.first->text(id);
    return {};
}

// Built anew for each call, so it follows the active child; the most specific target comes first.
// The const_cast lets const queries share the route with routeCommand(), which needs non-const
// targets.
std::vector<CommandTarget*> Frame::commandRoute() const
{
    std::vector<CommandTarget*> route;
    if (MdiChild* child = impl_->client->activeChild())
        route.push_back(child);
    route.push_back(impl_->client.get());
    route.push_back(const_cast<Frame*>(this));
    if (Application* app = Application::instance())
        route.push_back(app);
    return route;
}

bool Frame::routeCommand(std::uint32_t id)
{
    for (CommandTarget* target : commandRoute())
        if (target->runCommand(id))
            return true;
    return false;
}

CommandEnabler Frame::queryCommand(std::uint32_t id) const
{
    // The first enabler along the whole route decides; without one the
    // command is enabled when some target on the route handles it.
    CommandEnabler state(id);
    // Two passes over the same route: an enabler in the application decides even when the active
    // child has a handler but no enabler.
    const auto route = commandRoute();
    for (CommandTarget* target : route) {
        if (target->runEnabler(state))
            return state;
    }
    for (CommandTarget* target : route) {
        if (target->handlesCommand(id))
            return state;
    }
    state.enable(false);
    return state;
}

void Frame::updateCommands()
{
    for (auto& [id, action] : impl_->actions)
        applyState(action, queryCommand(id));
}

// Asks the enablers now, as the action's own state may date from its menu's last opening. True
// means that the command was posted, not that it has run.
bool Frame::chooseCommand(std::uint32_t id)
{
    if (!queryCommand(id).enabled())
        return false;
    return postMessage(handle(), WM_COMMAND, id);
}

// Reads the state last applied to the action, without asking the enablers; call updateCommands()
// first for a current answer. An id without an action counts as disabled.
bool Frame::isCommandEnabled(std::uint32_t id) const
{
    auto it = impl_->actions.find(id);
    return it != impl_->actions.end() && it->second->isEnabled();
}

bool Frame::isCommandChecked(std::uint32_t id) const
{
    auto it = impl_->actions.find(id);
    return it != impl_->actions.end() && it->second->isChecked();
}

std::string Frame::commandText(std::uint32_t id) const
{
    auto it = impl_->actions.find(id);
    return it == impl_->actions.end() ? std::string() : it->second->text().toStdString();
}

std::string Frame::commandKeys(std::uint32_t id) const
{
    auto it = impl_->actions.find(id);
    if (it == impl_->actions.end())
        return {};
    const QString text = it->second->text();
    // A text may carry its key after a tab: in "Open", tab, "Ctrl+O" the tab is at 4 and mid(5)
    // gives "Ctrl+O". Without a tab the action's shortcut is used.
    const qsizetype tab = text.indexOf('\t');
    return (tab >= 0 ? text.mid(tab + 1) : it->second->shortcut().toString()).toStdString();
}

void Frame::setCommandChecked(std::uint32_t id, bool checked)
{
    auto it = impl_->actions.find(id);
    if (it == impl_->actions.end())
        return;
    it->second->setCheckable(true);
    it->second->setChecked(checked);
}

bool Frame::canClose() { return impl_->client->canClose(); }

// The application, when there is one, is asked instead of the frame. A refusal changes nothing.
// Otherwise the window is only hidden and a quit message posted; the frame object lives on until
// its owner destroys it.
bool Frame::closeWindow(int exitCode)
{
    Application* app = Application::instance();
    if (!(app ? app->canClose() : canClose()))
        return false;
    impl_->window->hide();
    postQuitMessage(exitCode);
    return true;
}

// runMessage() comes first, so a registered handler can take over a message, WM_COMMAND and
// WM_CLOSE included. What the frame does not handle goes to the client, whose result is returned.
LResult Frame::handleMessage(std::uint32_t id, WParam wParam, LParam lParam)
{
    LResult result = 0;
    if (runMessage(id, wParam, lParam, result))
        return result;
    switch (id) {
    case WM_COMMAND:
        routeCommand(commandId(wParam));
        return 0;
    case WM_CLOSE:
        closeWindow();
        return 0;
    default:
        return impl_->client->handleMessage(id, wParam, lParam);
    }
}

} // namespace plat
