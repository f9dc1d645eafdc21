#include "platform/ui/MdiClient.h"

#include "platform/ui/StandardCommands.h"
#include "platform/ui/private/MdiImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QEvent>
#include <QObject>

#include <algorithm>

namespace plat {

namespace {

// Tells the client when the area that holds its children changes size.
class SizeWatch : public QObject {
public:
    SizeWatch(MdiClient& client, QObject* parent) : QObject(parent), client_(client) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            client_.sizeChanged(client_.width(), client_.height());
        return QObject::eventFilter(watched, event);
    }

private:
    MdiClient& client_;
};

} // namespace

MdiChild* childOf(const MdiClient& client, QMdiSubWindow* subWindow)
{
    for (auto& child : client.impl().children)
        if (subWindow && child->impl().subWindow == subWindow)
            return child.get();
    return nullptr;
}

MdiClient::MdiClient() : impl_(std::make_unique<Impl>())
{
    impl_->area = new QMdiArea;
    impl_->area->viewport()->installEventFilter(new SizeWatch(*this, impl_->area));
    create({}, "MdiClient");
    registerWidget(handle(), impl_->area, this, this);
    onCommand(CmCascadeChildren, [this] { cascadeChildren(); });
    onCommand(CmTileChildren, [this] { tileChildren(); });
    onCommand(CmCloseChildren, [this] { closeChildren(); });
}

MdiClient::~MdiClient()
{
    while (!impl_->children.empty())
        destroyChild(*impl_->children.back());
    unregisterWidget(handle());
    delete impl_->area.data();
}

MdiChild& MdiClient::adopt(std::unique_ptr<MdiChild> child)
{
    MdiChild& result = *child;
    impl_->children.push_back(std::move(child));
    result.show();
    // Wherever the area's placer put it, it opens inside the client.
    result.keepInsideClient();
    return result;
}

void MdiClient::destroyChild(MdiChild& child)
{
    auto& children = impl_->children;
    auto it = std::find_if(children.begin(), children.end(), [&](auto& p) { return p.get() == &child; });
    if (it == children.end())
        return;
    std::unique_ptr<MdiChild> doomed = std::move(*it);
    children.erase(it);
    doomed.reset();
}

bool MdiClient::closeChildren()
{
    for (auto& child : impl_->children)
        if (!child->canClose())
            return false;
    while (!impl_->children.empty())
        destroyChild(*impl_->children.back());
    return true;
}

std::vector<MdiChild*> MdiClient::children() const
{
    std::vector<MdiChild*> result;
    for (auto& child : impl_->children)
        result.push_back(child.get());
    return result;
}

MdiChild* MdiClient::activeChild() const { return childOf(*this, impl_->area->currentSubWindow()); }

void MdiClient::activate(MdiChild& child)
{
    if (child.impl().subWindow)
        impl_->area->setActiveSubWindow(child.impl().subWindow);
}

// The shown children, the lowest first, each one title bar lower and to the
// right of the one below it and as large as the client allows with those
// steps; a full-size child is restored first, icons stay where they are.
// Past the steps that would leave a child less than half the client high
// the steps start again at the top left corner.
void MdiClient::cascadeChildren()
{
    QMdiArea& area = *impl_->area;
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::StackingOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            windows.push_back(sub);
    const int w = width();
    const int h = height();
    if (windows.empty() || w <= 0 || h <= 0)
        return;
    windows.front()->ensurePolished();
    const int step = std::max(windows.front()->contentsMargins().top(), 8);
    const int steps = std::min(static_cast<int>(windows.size()) - 1, h / 2 / step);
    QMdiSubWindow* active = area.activeSubWindow();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int at = static_cast<int>(i) % (steps + 1) * step;
        sub->setGeometry(at, at, w - steps * step, h - steps * step);
        sub->raise();
    }
    if (active)
        area.setActiveSubWindow(active);
}

void MdiClient::tileChildren() { impl_->area->tileSubWindows(); }
int MdiClient::width() const { return impl_->area->viewport()->width(); }
int MdiClient::height() const { return impl_->area->viewport()->height(); }
Frame* MdiClient::frame() const { return impl_->frame; }

bool MdiClient::canClose()
{
    return std::all_of(impl_->children.begin(), impl_->children.end(), [](auto& c) { return c->canClose(); });
}

LResult MdiClient::handleMessage(std::uint32_t id, WParam wParam, LParam lParam)
{
    LResult result = 0;
    respond(id, wParam, lParam, result);
    return result;
}

} // namespace plat
