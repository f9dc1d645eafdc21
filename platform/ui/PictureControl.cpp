/*
 * Copies a surface the program has drawn into the QLabel behind a picture control, and reads
 * single pixels back. Each call looks the label up again by id and handles a null result, so no
 * widget pointer outlives a call. The label's pixmap holds the picture; nothing is cached here.
 */
#include "platform/ui/PictureControl.h"

#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/private/PainterContext.h"
#include "platform/ui/TemplateControls.h"
#include "platform/ui/private/TemplateControlsImpl.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace plat {
namespace {

QLabel* label(TemplateControls& controls, int id) { return controlAs<QLabel>(controls.controlsImpl(), id); }

} // namespace

PictureControl::PictureControl(TemplateControls& controls, int id) : controls_(controls), id_(id) {}

bool PictureControl::exists() const { return label(controls_, id_) != nullptr; }

Size PictureControl::size() const
{
    QLabel* l = label(controls_, id_);
    return l ? Size{l->width(), l->height()} : Size{};
}

ColourRef PictureControl::faceColour() const
{
    QLabel* l = label(controls_, id_);
    return fromQColor(l ? l->palette().color(QPalette::Button) : QColor(240, 240, 240));
}

void PictureControl::show(ImageSurface& picture)
{
    QLabel* l = label(controls_, id_);
    if (!l)
        return;
    // The smaller size on each axis bounds the copy: a 100x50 surface on an 80x60 label gives an
    // 80x50 image.
    const int width = std::min(picture.width(), l->width());
    const int height = std::min(picture.height(), l->height());
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, toQColor(picture.pixel(x, y)));
    l->setPixmap(QPixmap::fromImage(image));
}

std::optional<ColourRef> PictureControl::pixel(int x, int y) const
{
    QLabel* l = label(controls_, id_);
    if (!l)
        return std::nullopt;
    const QPixmap pixmap = l->pixmap();
    // The limits are those of the pixmap, which may be smaller than the label.
    if (pixmap.isNull() || x < 0 || y < 0 || x >= pixmap.width() || y >= pixmap.height())
        return std::nullopt;
    return fromQColor(pixmap.toImage().pixelColor(x, y));
}

} // namespace plat
