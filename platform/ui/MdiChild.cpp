#include "platform/ui/MdiChild.h"

#include "platform/ui/private/MdiImpl.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "platform/ui/private/WindowImpl.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMdiArea>
#include <QTimer>

#include <algorithm>

namespace plat {
namespace {

// Where the keyboard focus goes in a child's content: the widget that had
// it last, else the first that takes it, else the content itself.
QWidget* ContentFocus(QWidget& content)
{
    const auto takes = [&](QWidget* w) {
        return w && (w == &content || content.isAncestorOf(w)) && w->isVisible() && w->isEnabled() &&
               w->focusPolicy() != Qt::NoFocus;
    };
    if (QWidget* last = content.focusWidget(); takes(last))
        return last;
    if (takes(&content))
        return &content;
    for (QWidget* w : content.findChildren<QWidget*>())
        if (takes(w))
            return w;
    return &content;
}

// Closing from the title bar goes through MdiChild::close() so that the
// child may refuse, and the client destroys the C++ object. The frame
// never keeps the keyboard focus: when it gets it (a click on its title
// bar, activation from the Window list or by Ctrl+Tab, its opening) its
// content takes it, as in desktop programs.
class ChildSubWindow : public QMdiSubWindow {
public:
    explicit ChildSubWindow(MdiChild& owner) : owner_(owner) { setAttribute(Qt::WA_DeleteOnClose, false); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        owner_.close();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QMdiSubWindow::focusInEvent(event);
        if (QWidget* content = widget(); content && hasFocus() && !isMinimized())
            ContentFocus(*content)->setFocus(event->reason());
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

namespace {

// The frame and title bar around a sub-window's client window: its contents
// margins once its style has set them.
QMargins FrameOf(QMdiSubWindow& sub)
{
    sub.ensurePolished();
    return sub.contentsMargins();
}

// The size no larger than the area the sub-window stands in.
QSize WithinArea(QMdiSubWindow& sub, QSize size)
{
    if (QWidget* area = sub.mdiArea() ? sub.mdiArea()->viewport() : nullptr; area && area->width() > 0)
        return size.boundedTo(area->size());
    return size;
}

} // namespace

void MdiChild::resizeClient(int width, int height)
{
    QMdiSubWindow& sub = *impl_->subWindow;
    const QMargins frame = FrameOf(sub);
    sub.resize(WithinArea(sub, {width + frame.left() + frame.right(), height + frame.top() + frame.bottom()}));
}

void MdiChild::keepInsideClient()
{
    QMdiSubWindow& sub = *impl_->subWindow;
    QWidget* area = sub.mdiArea() ? sub.mdiArea()->viewport() : nullptr;
    if (!area || area->width() <= 0 || area->height() <= 0 || sub.isMaximized() || sub.isMinimized())
        return;
    const QRect now = sub.geometry();
    const QSize size = now.size().boundedTo(area->size());
    const int x = std::clamp(now.x(), 0, area->width() - size.width());
    const int y = std::clamp(now.y(), 0, area->height() - size.height());
    if (QRect(QPoint(x, y), size) != now)
        sub.setGeometry(x, y, size.width(), size.height());
}

void MdiChild::widenClient(int width)
{
    QMdiSubWindow& sub = *impl_->subWindow;
    const QMargins frame = FrameOf(sub);
    const int wanted = width + frame.left() + frame.right();
    if (sub.width() < wanted)
        sub.resize(WithinArea(sub, {wanted, sub.height()}).width(), sub.height());
}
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
