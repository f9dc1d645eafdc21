#include "platform/ui/Dialog.h"

#include "platform/ui/private/RepaintNow.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QDialog>
#include <QPointer>

namespace plat {
namespace {

// Escape and the title bar's close ask the dialog's table for Cancel.
class TemplateDialog : public QDialog {
public:
    TemplateDialog(QWidget* parent, Dialog& owner) : QDialog(parent), owner_(owner) {}
    void reject() override { owner_.handleMessage(WM_COMMAND, IDCANCEL, 0); }

private:
    Dialog& owner_;
};

} // namespace

struct Dialog::Impl {
    QPointer<TemplateDialog> dialog;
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
    delete impl_->dialog.data();
}

void Dialog::setCaption(const std::string& caption)
{
    impl_->dialog->setWindowTitle(QString::fromStdString(caption));
    setWindowTitle(handle(), caption);
}

std::string Dialog::caption() const { return impl_->dialog->windowTitle().toStdString(); }

Size Dialog::clientSize() const { return {impl_->dialog->width(), impl_->dialog->height()}; }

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
    setUpOnce(*this, impl_->setUp);
    impl_->result = 0;
    impl_->dialog->setModal(true);
    impl_->result = impl_->dialog->exec();
    return impl_->result;
}

void Dialog::showModeless()
{
    setUpOnce(*this, impl_->setUp);
    impl_->dialog->setModal(false);
    impl_->dialog->show();
}

bool Dialog::isOpen() const { return impl_->dialog->isVisible(); }

void Dialog::closeDialog(int result)
{
    impl_->result = result;
    impl_->dialog->done(result);
}

int Dialog::result() const { return impl_->result; }

void Dialog::repaintNow() { repaintWidgetNow(impl_->dialog); }

LResult Dialog::handleMessage(std::uint32_t id, WParam wParam, LParam lParam)
{
    LResult result = 0;
    respond(id, wParam, lParam, result);
    return result;
}

} // namespace plat
