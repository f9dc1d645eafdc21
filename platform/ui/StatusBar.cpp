#include "platform/ui/StatusBar.h"

#include "platform/ui/private/StatusBarImpl.h"

namespace plat {

StatusBar::StatusBar() : impl_(std::make_unique<Impl>())
{
    impl_->bar = new QStatusBar;
    impl_->bar->setSizeGripEnabled(false);
    impl_->messageArea = new QLabel(impl_->bar);
    impl_->messageArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    impl_->bar->addWidget(impl_->messageArea, 1);
}

StatusBar::~StatusBar() { delete impl_->bar.data(); }

void StatusBar::addTextGadget(std::uint32_t id, int widthInCharacters, const std::string& widestText)
{
    auto* label = new TextGadget(impl_->bar, widthInCharacters, QString::fromStdString(widestText));
    impl_->bar->addWidget(label);
    impl_->gadgets.labels[id] = label;
}

bool StatusBar::hasGadget(std::uint32_t id) const { return impl_->gadgets.has(id); }
bool StatusBar::setText(std::uint32_t id, const std::string& text) { return impl_->gadgets.setText(id, text); }
std::string StatusBar::text(std::uint32_t id) const { return impl_->gadgets.text(id); }

void StatusBar::setMessage(const std::string& text)
{
    impl_->message = QString::fromStdString(text);
    if (!impl_->hintShown)
        impl_->messageArea->setText(impl_->message);
}

void StatusBar::showHint(const std::string& hint)
{
    impl_->hintShown = true;
    impl_->messageArea->setText(QString::fromStdString(hint));
}

void StatusBar::clearHint()
{
    impl_->hintShown = false;
    impl_->messageArea->setText(impl_->message);
}

std::string StatusBar::shownMessage() const { return impl_->messageArea->text().toStdString(); }

} // namespace plat
