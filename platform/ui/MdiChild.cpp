#include "platform/ui/MdiChild.h"

#include "platform/ui/private/MdiImpl.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "platform/ui/private/WindowImpl.h"

#include <QCloseEvent>
#include <QTimer>

namespace plat {
namespace {

// Closing from the title bar goes through MdiChild::close() so that the
// child may refuse, and the client destroys the C++ object.
class ChildSubWindow : public QMdiSubWindow {
public:
    explicit ChildSubWindow(MdiChild& owner) : owner_(owner) { setAttribute(Qt::WA_DeleteOnClose, false); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        owner_.close();
    }

private:
    MdiChild& owner_;
};

} // namespace

MdiChild::MdiChild(MdiClient& client, const std::string& title, std::unique_ptr<Window> clientWindow)
    : client_(client), impl_(std::make_unique<Impl>())
{
    impl_->clientWindow = clientWindow ? std::move(clientWindow) : std::make_unique<Window>();
    impl_->subWindow = new ChildSubWindow(*this);
    impl_->subWindow->setWidget(impl_->clientWindow->impl().widget);
    impl_->subWindow->setWindowTitle(QString::fromStdString(title));
    client.impl().area->addSubWindow(impl_->subWindow);
    create(title, "MdiChild");
    registerWidget(handle(), impl_->subWindow, this, this);
}

MdiChild::~MdiChild()
{
    unregisterWidget(handle());
    QPointer<QMdiSubWindow> subWindow = impl_->subWindow;
    if (subWindow)
        subWindow->setWidget(nullptr);   // the client window is ours to delete
    impl_->clientWindow.reset();
    delete subWindow.data();
}

Window& MdiChild::clientWindow() const { return *impl_->clientWindow; }

void MdiChild::setTitle(const std::string& title)
{
    impl_->subWindow->setWindowTitle(QString::fromStdString(title));
    setWindowTitle(handle(), title);
}

std::string MdiChild::title() const { return impl_->subWindow->windowTitle().toStdString(); }
void MdiChild::show() { impl_->subWindow->show(); }
void MdiChild::hide() { impl_->subWindow->hide(); }
void MdiChild::minimize() { impl_->subWindow->showMinimized(); }
void MdiChild::maximize() { impl_->subWindow->showMaximized(); }
void MdiChild::restore() { impl_->subWindow->showNormal(); }
bool MdiChild::isVisible() const { return !impl_->subWindow->isHidden(); }
bool MdiChild::isMinimized() const { return impl_->subWindow->isMinimized(); }
bool MdiChild::isMaximized() const { return impl_->subWindow->isMaximized(); }
void MdiChild::setGeometry(int x, int y, int width, int height) { impl_->subWindow->setGeometry(x, y, width, height); }
void MdiChild::resize(int width, int height) { impl_->subWindow->resize(width, height); }
int MdiChild::width() const { return impl_->subWindow->width(); }
int MdiChild::height() const { return impl_->subWindow->height(); }

bool MdiChild::close()
{
    if (!canClose())
        return false;
    impl_->subWindow->hide();
    impl_->closePending = true;
    MdiClient* client = &client_;
    QTimer::singleShot(0, client->impl().area, [client] {
        for (MdiChild* child : client->children())
            if (child->impl().closePending)
                client->destroyChild(*child);
    });
    return true;
}

LResult MdiChild::handleMessage(std::uint32_t id, WParam wParam, LParam lParam)
{
    LResult result = 0;
    respond(id, wParam, lParam, result);
    return result;
}

} // namespace plat
