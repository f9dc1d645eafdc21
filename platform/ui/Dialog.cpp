#include "platform/ui/Dialog.h"

#include "platform/ui/private/RepaintNow.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace plat {
namespace {

// Escape and the title bar's close ask the dialog's table for Cancel, while
// the dialog object lives. Return held down presses the default button
// once: a form that stays open would otherwise start what its button starts
// again at every repeat (an automation tool that lost a key's release keeps
// the key down for good).
class TemplateDialog : public QDialog {
public:
    TemplateDialog(QWidget* parent, Dialog& owner) : QDialog(parent), owner_(&owner) {}
    void detach() { owner_ = nullptr; }
    void reject() override
    {
        if (owner_)
            owner_->handleMessage(WM_COMMAND, IDCANCEL, 0);
        else
            QDialog::reject();
    }
    // The controls' keys pass here first.
    void watchControls()
    {
        for (QWidget* control : findChildren<QWidget*>())
            control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return heldEnter(watched, event) || QDialog::eventFilter(watched, event);
    }
    bool event(QEvent* event) override { return heldEnter(this, event) || QDialog::event(event); }

private:
    // A press of Return or Enter that repeats a key held down. The toolkit
    // flags repeats, but on X11 only when it finds the release and the press
    // that the desktop sends for each repeat side by side: a press at the
    // time of the key's last release is a repeat too.
    bool heldEnter(QObject* receiver, QEvent* event)
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (!press) {
            enterReleased_ = key->timestamp();
            return false;
        }
        const bool repeat = key->isAutoRepeat() || (key->timestamp() != 0 && key->timestamp() == enterReleased_);
        // Text of several lines takes a line for each repeat.
        const bool lines = qobject_cast<QPlainTextEdit*>(receiver) || qobject_cast<QTextEdit*>(receiver);
        return repeat && !lines;
    }

    Dialog* owner_;
    quint64 enterReleased_ = 0;
};

} // namespace

// The toolkit's dialog is null once it is gone, with a window that owned it
// or by this object's destructor; the calls that need it then do nothing.
struct Dialog::Impl {
    QPointer<TemplateDialog> dialog;
    // The frame around a dialog shown inside an MDI client (showInside).
    QPointer<QMdiSubWindow> frame;
    bool setUp = false;
    int result = 0;
};

Dialog::Dialog(const DialogTemplate& dialogTemplate, WindowHandle parent)
    : template_(dialogTemplate), impl_(std::make_unique<Impl>())
{
    QWidget* owner = parent ? widgetOf(parent) : nullptr;
    impl_->dialog = new TemplateDialog(owner ? owner->window() : nullptr, *this);
    impl_->dialog->setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    impl_->dialog->setFixedSize(buildControls(*this, impl_->dialog, dialogTemplate));
    impl_->dialog->watchControls();
    controlsImpl().clicked = [this](int id) { handleMessage(WM_COMMAND, static_cast<WParam>(id), 0); };
    onCommand(IDOK, [this] {
        if (canClose())
            closeDialog(IDOK);
    });
    onCommand(IDCANCEL, [this] { closeDialog(IDCANCEL); });
    create(dialogTemplate.caption, "Dialog");
    registerWidget(handle(), impl_->dialog, this, this);
}

Dialog::~Dialog()
{
    unregisterWidget(handle());
    // The derived dialog is gone already: nothing its controls or its
    // window send while they go may reach it.
    controlsImpl().disconnect();
    if (impl_->dialog)
        impl_->dialog->detach();
    delete impl_->dialog.data();
    delete impl_->frame.data();
}

void Dialog::setCaption(const std::string& caption)
{
    if (impl_->dialog)
        impl_->dialog->setWindowTitle(QString::fromStdString(caption));
    if (impl_->frame)
        impl_->frame->setWindowTitle(QString::fromStdString(caption));
    setWindowTitle(handle(), caption);
}

std::string Dialog::caption() const
{
    return impl_->dialog ? impl_->dialog->windowTitle().toStdString() : std::string();
}

Size Dialog::clientSize() const
{
    return impl_->dialog ? Size{impl_->dialog->width(), impl_->dialog->height()} : Size{};
}

namespace {

void setUpOnce(Dialog& dialog, bool& setUp)
{
    if (setUp)
        return;
    setUp = true;
    dialog.setupWindow();
}

} // namespace

int Dialog::execute()
{
    impl_->result = 0;
    if (!impl_->dialog)
        return IDCANCEL;
    setUpOnce(*this, impl_->setUp);
    focusFirstField(controlsImpl());
    impl_->dialog->setModal(true);
    // The dialog object may end inside its own run (a handler deleting it):
    // the result is only stored while it lives.
    QPointer<TemplateDialog> dialog = impl_->dialog;
    const int result = dialog->exec();
    if (dialog)
        impl_->result = result;
    return result;
}

void Dialog::showModeless()
{
    if (!impl_->dialog)
        return;
    setUpOnce(*this, impl_->setUp);
    focusFirstField(controlsImpl());
    impl_->dialog->setModal(false);
    impl_->dialog->show();
    // The form opened takes the keyboard, as a modal one does: Escape and
    // Tab go to it, not to the window it was opened from.
    impl_->dialog->raise();
    impl_->dialog->activateWindow();
}

void Dialog::showInside(WindowHandle parent)
{
    if (!impl_->dialog)
        return;
    auto* area = qobject_cast<QMdiArea*>(widgetOf(parent));
    if (!area) {
        showModeless();
        impl_->dialog->raise();
        return;
    }
    setUpOnce(*this, impl_->setUp);
    focusFirstField(controlsImpl());
    if (!impl_->frame) {
        const QSize size = impl_->dialog->size();
        impl_->frame = area->addSubWindow(impl_->dialog, Qt::SubWindow);
        // Closing the frame hides the dialog with it; the dialog object
        // decides when both go.
        impl_->frame->setAttribute(Qt::WA_DeleteOnClose, false);
        impl_->frame->setWindowTitle(impl_->dialog->windowTitle());
        impl_->frame->resize(impl_->frame->sizeHint().expandedTo(size));
    }
    impl_->dialog->setModal(false);
    impl_->dialog->show();
    if (impl_->frame->isMinimized())
        impl_->frame->showNormal();
    else
        impl_->frame->show();
    impl_->frame->raise();
    area->setActiveSubWindow(impl_->frame);
}

bool Dialog::isMinimised() const { return impl_->frame && impl_->frame->isMinimized(); }

void Dialog::minimise()
{
    if (impl_->frame)
        impl_->frame->showMinimized();
}

void Dialog::setStayOnTop(bool on)
{
    if (impl_->dialog)
        impl_->dialog->setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

bool Dialog::staysOnTop() const
{
    return impl_->dialog && impl_->dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool Dialog::isOpen() const
{
    return impl_->dialog && impl_->dialog->isVisible() && (!impl_->frame || impl_->frame->isVisible());
}

void Dialog::closeDialog(int result)
{
    impl_->result = result;
    if (impl_->dialog)
        impl_->dialog->done(result);
    if (impl_->frame)
        impl_->frame->hide();
}

int Dialog::result() const { return impl_->result; }

void Dialog::repaintNow()
{
    if (impl_->dialog)
        repaintWidgetNow(impl_->dialog);
}

LResult Dialog::handleMessage(std::uint32_t id, WParam wParam, LParam lParam)
{
    LResult result = 0;
    respond(id, wParam, lParam, result);
    return result;
}

} // namespace plat
