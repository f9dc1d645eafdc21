/*
 * Keeps a QImage, the painter open on it and a drawing context over that painter, so that pixel
 * reads and PNG saves see what has been drawn so far.
 */
#include "platform/gdi/ImageSurface.h"

#include "platform/gdi/private/PainterContext.h"

#include <QImage>

#include <optional>

namespace plat {

struct ImageSurface::Impl {
    QImage image;
    QPainter painter;
    std::optional<PainterContext> context;
};

ImageSurface::ImageSurface(int width, int height) : impl_(std::make_unique<Impl>())
{
    // A size below 1 becomes 1: QImage treats a zero size as a null image, on which a painter
    // cannot begin.
    impl_->image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    impl_->image.fill(Qt::white);
    impl_->painter.begin(&impl_->image);
    impl_->context.emplace(impl_->painter);
}

ImageSurface::~ImageSurface()
{
    // The context refers to the painter and the painter to the image, so they end in that order.
    impl_->context.reset();
    impl_->painter.end();
}

int ImageSurface::width() const { return impl_->image.width(); }
int ImageSurface::height() const { return impl_->image.height(); }
DrawContext& ImageSurface::context() { return *impl_->context; }

ColourRef ImageSurface::pixel(int x, int y)
{
    if (!impl_->image.rect().contains(x, y)) return 0;
    return fromQColor(QColor(impl_->image.pixel(x, y)));
}

bool ImageSurface::savePng(const std::string& path)
{
    return impl_->image.copy().save(QString::fromStdString(path), "PNG");
}

} // namespace plat
