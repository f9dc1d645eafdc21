/*
 * Joins a Qt widget to the message system: the constructors set up the widget, create the handle
 * and register the two together, and the destructor undoes this. Most other methods pass straight
 * to the widget, while messages go to the response table.
 */
#include "platform/ui/Window.h"

#include "platform/ui/private/WidgetRegistry.h"
#include "platform/ui/private/WindowImpl.h"

namespace plat {

Window::Window(Window* parent, const std::string& title) : impl_(std::make_unique<Impl>())
{
    impl_->widget = new QWidget(parent ? parent->impl().widget.data() : nullptr);
    impl_->widget->setWindowTitle(QString::fromStdString(title));
    // Must come before registerWidget(), which needs the handle.
    create(title, "Window");
    registerWidget(handle(), impl_->widget, this, this);
}

Window::Window(const std::string& title, std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    impl_->widget->setWindowTitle(QString::fromStdString(title));
    create(title, "Window");
    // The same object is passed twice, once as the message window and once as the command target.
    registerWidget(handle(), impl_->widget, this, this);
}

Window::~Window()
{
    // Unregistered first, so that lookups no longer find this window while its widget is being
    // deleted.
    unregisterWidget(handle());
    delete impl_->widget.data();
}

void Window::show() { impl_->widget->show(); }
void Window::hide() { impl_->widget->hide(); }
bool Window::isVisible() const { return impl_->widget->isVisible(); }

void Window::setTitle(const std::string& title)
{
    impl_->widget->setWindowTitle(QString::fromStdString(title));
    // The title is kept in two places, the widget and the message side, and both must change
    // together.
    setWindowTitle(handle(), title);
}

std::string Window::title() const { return impl_->widget->windowTitle().toStdString(); }
int Window::width() const { return impl_->widget->width(); }
int Window::height() const { return impl_->widget->height(); }
void Window::resize(int width, int height) { impl_->widget->resize(width, height); }
void Window::setGeometry(int x, int y, int width, int height) { impl_->widget->setGeometry(x, y, width, height); }
void Window::invalidate() { impl_->widget->update(); }

LResult Window::handleMessage(std::uint32_t id, WParam wParam, LParam lParam)
{
    // The answer stays 0 unless respond() sets it.
    LResult result = 0;
    respond(id, wParam, lParam, result);
    return result;
}

} // namespace plat
