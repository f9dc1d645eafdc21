/*
 * Wraps a Qt status bar whose stretching label shows one of two texts: the stored message or a
 * hint laid over it. setMessage stores its text even while a hint is up but draws it only when
 * none is, and clearHint brings the stored text back. Texts set here, on the label or on a gadget,
 * also pass through Remember, which builds the bounded histories that textsShown and messagesShown
 * copy out.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/private/StatusBarImpl.h"

namespace plat {

namespace {

// Adds a text that differs from the last one kept, dropping the oldest
// beyond the bound.
void Remember(std::deque<std::string>& shown, const std::string& text)
{
    // Only the newest entry is compared, so A, A, B, A is kept as A, B, A.
    if (!shown.empty() && shown.back() == text)
        return;
    shown.push_back(text);
    if (shown.size() > StatusBar::ShownTextsKept)
        shown.pop_front();
}

} // namespace

StatusBar::StatusBar() : impl_(std::make_unique<Impl>())
{
    impl_->bar = new QStatusBar;
    impl_->bar->setSizeGripEnabled(false);
    impl_->messageArea = new QLabel(impl_->bar);
    impl_->messageArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    impl_->bar->addWidget(impl_->messageArea, 1);
}

// The pointer is null once a parent window has deleted the bar, and deleting null does nothing.
StatusBar::~StatusBar() { delete impl_->bar.data(); }

void StatusBar::addTextGadget(std::uint32_t id, int widthInCharacters, const std::string& widestText)
{
    auto* label = new TextGadget(impl_->bar, widthInCharacters, QString::fromStdString(widestText));
    impl_->bar->addWidget(label);
    impl_->gadgets.labels[id] = label;
}

bool StatusBar::hasGadget(std::uint32_t id) const { return impl_->gadgets.has(id); }
bool StatusBar::setText(std::uint32_t id, const std::string& text)
{
    if (!impl_->gadgets.setText(id, text))
        return false;
    // Comes after the check, so an id without a gadget gets no history.
    Remember(impl_->gadgetTexts[id], text);
    return true;
}
std::string StatusBar::text(std::uint32_t id) const { return impl_->gadgets.text(id); }

void StatusBar::setMessage(const std::string& text)
{
    impl_->message = QString::fromStdString(text);
    if (!impl_->hintShown)
        impl_->showInMessageArea(impl_->message);
}

void StatusBar::showHint(const std::string& hint)
{
    impl_->hintShown = true;
    impl_->showInMessageArea(QString::fromStdString(hint));
}

void StatusBar::clearHint()
{
    impl_->hintShown = false;
    impl_->showInMessageArea(impl_->message);
}

std::string StatusBar::shownMessage() const { return impl_->messageArea->text().toStdString(); }

std::vector<std::string> StatusBar::textsShown(std::uint32_t id) const
{
    const auto found = impl_->gadgetTexts.find(id);
    if (found == impl_->gadgetTexts.end())
        return {};
    return {found->second.begin(), found->second.end()};
}

std::vector<std::string> StatusBar::messagesShown() const
{
    return {impl_->messages.begin(), impl_->messages.end()};
}

void StatusBar::Impl::showInMessageArea(const QString& text)
{
    messageArea->setText(text);
    Remember(messages, text.toStdString());
}

} // namespace plat
