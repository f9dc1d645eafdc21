/*
 * Builds a Qt tool bar from a table and hands it to the main window. The ToolBar constructor makes
 * the empty bar; buildToolBar() then fills it in table order, taking its actions from one callback
 * and reporting the buttons to another. Text gadgets are also recorded by id, which is how the
 * later text calls reach them.
 */
#include "platform/ui/ToolBar.h"

#include "platform/ui/private/SvgIcon.h"
#include "platform/ui/private/ToolBarImpl.h"

#include <QFont>
#include <QToolButton>

namespace plat {
namespace {

constexpr int kIconSize = 16;

// A button with a picture shows the picture, its command's name as the tip;
// one without shows the name itself, whole.
void showButton(QToolButton* button, QAction* action, const ToolBarEntry& entry)
{
    // An action that already has a picture keeps it, and the entry's own is not read.
    if (!action->icon().isNull())
        return;
    QIcon icon = entry.icon ? iconFromSvg(entry.icon) : QIcon();
    // The icon goes on the action, so whatever else shows that action gets it too. The button is
    // null when the action's widget is not a QToolButton.
    if (!icon.isNull())
        action->setIcon(icon);
    else if (button)
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QWidget* blankSeparator(QWidget* parent, int pixels)
{
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(pixels);
    return gap;
}

} // namespace

void buildToolBar(ToolBar& toolBar, QMainWindow* window, const QString& caption, ToolBarTable table,
                  int fontPointSize, const std::function<QAction*(const ToolBarEntry&)>& actionFor,
                  const std::function<void(QWidget* button, std::uint32_t id)>& watchButton)
{
    ToolBar::Impl& impl = toolBar.impl();
    impl.window = window;
    QToolBar* bar = impl.bar;
    bar->setWindowTitle(caption);
    // QMainWindow tells its tool bars apart by object name when it saves and restores their
    // layout.
    bar->setObjectName(caption);
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setIconSize(QSize(kIconSize, kIconSize));
    // Zero or less keeps the font the bar already has.
    if (fontPointSize > 0) {
        QFont font = bar->font();
        font.setPointSize(fontPointSize);
        bar->setFont(font);
    }
    for (const ToolBarEntry& entry : table) {
        switch (entry.kind) {
        case ToolBarEntry::Button: {
            QAction* action = actionFor(entry);
            bar->addAction(action);
            // The bar makes the button inside addAction(), so it can be asked for only after that.
            QWidget* button = bar->widgetForAction(action);
            showButton(qobject_cast<QToolButton*>(button), action, entry);
            watchButton(button, entry.id);
            break;
        }
        case ToolBarEntry::Separator:
            bar->addWidget(blankSeparator(bar, entry.width));
            break;
        case ToolBarEntry::TextGadget: {
            auto* label = new TextGadget(bar, entry.width);
            bar->addWidget(label);
            // If an id occurs twice, the later label takes the entry; the earlier one stays on the
            // bar but is no longer reached by id.
            impl.gadgets.labels[entry.id] = label;
            break;
        }
        }
    }
    // This makes the bar a child of the window, which then deletes it if the window goes first.
    window->addToolBar(Qt::TopToolBarArea, bar);
}

ToolBar::ToolBar() : impl_(std::make_unique<Impl>()) { impl_->bar = new QToolBar; }

ToolBar::~ToolBar() { delete impl_->bar.data(); }

std::string ToolBar::caption() const { return impl_->bar->windowTitle().toStdString(); }

void ToolBar::dockAtTop()
{
    // The window is null until buildToolBar() has run.
    if (!impl_->window)
        return;
    impl_->window->removeToolBar(impl_->bar);
    impl_->window->addToolBar(Qt::TopToolBarArea, impl_->bar);
    // removeToolBar() hides the bar, and adding it again does not show it.
    impl_->bar->show();
}

bool ToolBar::isFloating() const { return impl_->bar->isFloating(); }

bool ToolBar::hasGadget(std::uint32_t id) const { return impl_->gadgets.has(id); }
bool ToolBar::setText(std::uint32_t id, const std::string& text) { return impl_->gadgets.setText(id, text); }
std::string ToolBar::text(std::uint32_t id) const { return impl_->gadgets.text(id); }

} // namespace plat
