#include "platform/ui/PropertySheet.h"

#include "platform/core/Seams.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace plat {

// The page owns its widget; a sheet shows it in a tab while the page is
// added. The widget is null once the toolkit has destroyed it (with a
// window that owned the sheet).
struct PropertyPage::PageImpl {
    QPointer<QWidget> widget;
    QSize size;
};

namespace {

// Escape and the title bar's close are Cancel.
class SheetDialog : public QDialog {
public:
    SheetDialog(QWidget* parent, std::function<void()> cancel) : QDialog(parent), cancel_(std::move(cancel)) {}
    void reject() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

} // namespace

struct PropertySheet::Impl {
    PropertySheet& sheet;
    QPointer<SheetDialog> dialog;
    QPointer<QTabWidget> tabs;
    QPointer<QPushButton> apply;
    std::vector<QPointer<QPushButton>> buttons;   // OK, Cancel, Apply, Help as shown
    std::vector<PropertyPage*> pages;
    int current = -1;
    int result = 0;

    explicit Impl(PropertySheet& s) : sheet(s) {}

    void setUp(int index)
    {
        PropertyPage& page = *pages[std::size_t(index)];
        if (page.setUp_) return;
        page.setUp_ = true;
        page.setupWindow();
    }

    // The tab widget has already switched; a page that refuses to be left
    // brings it back.
    void tabChanged(int index)
    {
        if (index == current || index < 0) return;
        if (current >= 0 && !pages[std::size_t(current)]->canLeave()) {
            const QSignalBlocker block(tabs);
            tabs->setCurrentIndex(current);
            return;
        }
        current = index;
        setUp(index);
    }

    // Asks the current page, then applies every page set up; false keeps
    // the sheet open on the page that refused.
    bool applyAll()
    {
        if (current >= 0 && !pages[std::size_t(current)]->canLeave()) return false;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            PropertyPage& page = *pages[i];
            if (!page.setUp_) continue;
            if (!page.apply()) {
                show(int(i));
                return false;
            }
        }
        if (apply) apply->setEnabled(false);
        return true;
    }

    void show(int index)
    {
        if (tabs) {
            const QSignalBlocker block(tabs);
            tabs->setCurrentIndex(index);
        }
        current = index;
        setUp(index);
    }

    void finish(int code)
    {
        result = code;
        if (dialog) dialog->done(code);
    }

    void cancel()
    {
        for (PropertyPage* page : pages)
            if (page->setUp_) page->cancelled();
        finish(IDCANCEL);
    }

    void press(int id)
    {
        if (id == IDOK) {
            if (applyAll()) finish(IDOK);
        } else if (id == IDCANCEL) {
            cancel();
        } else if (id == ApplyButtonId && apply) {
            applyAll();
        } else if (id == HelpButtonId && current >= 0) {
            pages[std::size_t(current)]->help();
        }
    }

    // Tab goes through the tabs and the pages' fields before the buttons:
    // the buttons follow the last control of the pages in the focus chain
    // (a page joins the chain after the buttons, which were made first).
    void buttonsLast()
    {
        if (!dialog || !tabs)
            return;
        QWidget* previous = nullptr;
        for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog.data(); w = w->nextInFocusChain())
            if (tabs->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                previous = w;
        for (const QPointer<QPushButton>& button : buttons) {
            if (!button)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }

    void start()
    {
        if (current < 0 && !pages.empty()) show(0);
        if (current >= 0) focusFirstField(pages[std::size_t(current)]->controlsImpl());
        if (apply) apply->setEnabled(false);
    }

    // The page leaves the sheet whole: its tab goes and its widget is its
    // own again. The page shown instead, if the sheet is open, is set up.
    void remove(PropertyPage& page)
    {
        auto it = std::find(pages.begin(), pages.end(), &page);
        if (it == pages.end()) return;
        const int index = int(it - pages.begin());
        pages.erase(it);
        page.sheet_ = nullptr;
        if (tabs) {
            const QSignalBlocker block(tabs);
            tabs->removeTab(index);
        }
        if (QWidget* widget = page.page_->widget) {
            widget->hide();
            widget->setParent(nullptr);
        }
        if (current > index) {
            --current;
        } else if (current == index) {
            current = -1;
            if (dialog && dialog->isVisible() && !pages.empty()) show(std::max(tabs ? tabs->currentIndex() : 0, 0));
        }
    }
};

PropertyPage::PropertyPage(const DialogTemplate& dialogTemplate, const std::string& title)
    : template_(dialogTemplate), title_(title.empty() ? std::string(dialogTemplate.caption) : title),
      page_(std::make_unique<PageImpl>())
{
    page_->widget = new QWidget;
    page_->size = buildControls(*this, page_->widget, dialogTemplate);
    page_->widget->setMinimumSize(page_->size);
    controlsImpl().clicked = [this](int id) { buttonClicked(id); };
}

PropertyPage::~PropertyPage()
{
    if (sheet_) sheet_->impl_->remove(*this);
    // The derived page is gone already: nothing its controls send while
    // they go may reach it.
    controlsImpl().disconnect();
    delete page_->widget.data();
}

void PropertyPage::setModified(bool modified)
{
    if (sheet_ && sheet_->impl_->apply) sheet_->impl_->apply->setEnabled(modified);
}

PropertySheet::PropertySheet(const std::string& caption, WindowHandle parent, ApplyButton applyButton)
    : impl_(std::make_unique<Impl>(*this))
{
    QWidget* owner = parent ? widgetOf(parent) : nullptr;
    impl_->dialog = new SheetDialog(owner ? owner->window() : nullptr, [this] { impl_->cancel(); });
    impl_->dialog->setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(impl_->dialog);
    impl_->tabs = new QTabWidget(impl_->dialog);
    // Every tab shows its whole name: the tab bar neither scrolls nor cuts
    // names short, so the sheet is at least as wide as all the tabs.
    impl_->tabs->setUsesScrollButtons(false);
    impl_->tabs->setElideMode(Qt::ElideNone);
    layout->addWidget(impl_->tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        int id;
        const char* text;
    } buttonTable[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ApplyButtonId, "&Apply"}, {HelpButtonId, "Help"}};
    for (const auto& b : buttonTable) {
        if (b.id == ApplyButtonId && applyButton == ApplyButton::LeftOut)
            continue;
        auto* button = new QPushButton(QString::fromUtf8(b.text), impl_->dialog);
        button->setAutoDefault(false);
        button->setDefault(b.id == IDOK);
        QObject::connect(button, &QPushButton::clicked, impl_->dialog, [this, id = b.id] { impl_->press(id); });
        buttons->addWidget(button);
        impl_->buttons.emplace_back(button);
        if (b.id == ApplyButtonId) impl_->apply = button;
    }
    layout->addLayout(buttons);
    QObject::connect(impl_->tabs, &QTabWidget::currentChanged, impl_->dialog,
                     [this](int index) { impl_->tabChanged(index); });
}

PropertySheet::~PropertySheet()
{
    // The pages stay with their owner, each with its widget back; no other
    // page is set up on the way.
    impl_->current = -1;
    while (!impl_->pages.empty())
        impl_->remove(*impl_->pages.back());
    delete impl_->dialog.data();
}

void PropertySheet::addPage(PropertyPage& page)
{
    if (page.sheet_) page.sheet_->impl_->remove(page);
    if (!page.page_->widget || !impl_->tabs) return;
    page.sheet_ = this;
    impl_->pages.push_back(&page);
    const QSignalBlocker block(impl_->tabs);
    impl_->tabs->addTab(page.page_->widget, QString::fromStdString(page.title()));
    impl_->buttonsLast();
}

int PropertySheet::pageCount() const { return int(impl_->pages.size()); }

int PropertySheet::execute()
{
    impl_->result = 0;
    if (!impl_->dialog) return IDCANCEL;
    impl_->start();
    impl_->dialog->setModal(true);
    impl_->dialog->exec();
    return impl_->result;
}

void PropertySheet::showModeless()
{
    impl_->result = 0;
    if (!impl_->dialog) return;
    impl_->start();
    impl_->dialog->setModal(false);
    impl_->dialog->show();
    // As a modal sheet does, it takes the keyboard.
    impl_->dialog->raise();
    impl_->dialog->activateWindow();
}

bool PropertySheet::isOpen() const { return impl_->dialog && impl_->dialog->isVisible(); }

bool PropertySheet::selectPage(int index)
{
    if (index < 0 || index >= pageCount() || !impl_->tabs) return false;
    impl_->tabs->setCurrentIndex(index);
    return impl_->current == index;
}

int PropertySheet::currentPage() const { return impl_->current; }
void PropertySheet::pressButton(int id) { impl_->press(id); }
bool PropertySheet::isApplyEnabled() const { return impl_->apply && impl_->apply->isEnabled(); }
int PropertySheet::result() const { return impl_->result; }

} // namespace plat
