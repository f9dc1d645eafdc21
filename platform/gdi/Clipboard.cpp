/*
 * Turns a caller's draw function into SVG text or a bitmap by running it on a painter context over
 * each target. A clipboard copy runs the function twice, once per form, so it must draw the same
 * picture both times. The paper size reaches the SVG by editing the finished text, and the bitmap
 * through its dots per metre. The short overloads pass a default PictureInfo, which leaves both
 * steps out.
 */
#include "platform/gdi/Clipboard.h"

#include "platform/gdi/private/PainterContext.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSvgGenerator>

#include <cmath>

namespace plat {

namespace {

const QString kSvgType = QStringLiteral("image/svg+xml");

bool hasPaperSize(const PictureInfo& info)
{
    // Both sides must be positive because imageOf divides by each; if only one is given, the paper
    // size is ignored altogether.
    return info.widthMm > 0.0 && info.heightMm > 0.0;
}

// The value of the svg element's attribute (name="...") replaced; the text
// as it was when there is none.
QByteArray withAttribute(QByteArray text, const QByteArray& name, const QByteArray& value)
{
    // The leading space stops "width" from matching the end of a longer name such as
    // "stroke-width".
    const QByteArray key = " " + name + "=\"";
    const qsizetype element = text.indexOf("<svg");
    // A failed search passes -1 on to the next step, so a missing element, attribute or closing
    // quote ends in the unchanged text.
    const qsizetype start = element < 0 ? -1 : text.indexOf(key, element);
    const qsizetype end = start < 0 ? -1 : text.indexOf('"', start + key.size());
    if (end < 0)
        return text;
    return text.replace(start + key.size(), end - start - key.size(), value);
}

// The picture's size on paper in millimetres; where its pixels are not
// square, the drawing fills that size instead of keeping the pixels'
// proportions.
QByteArray withPaperSize(QByteArray text, const PictureInfo& info)
{
    text = withAttribute(text, "width", QByteArray::number(info.widthMm, 'f', 2) + "mm");
    text = withAttribute(text, "height", QByteArray::number(info.heightMm, 'f', 2) + "mm");
    // The view box stays in pixels: 200 by 100 pixels on 50 by 50 mm scale to 0.25 mm across and
    // 0.5 mm down per pixel.
    return text.replace("<svg ", "<svg preserveAspectRatio=\"none\" ");
}

QByteArray svgOf(int width, int height, const DrawFunction& draw, const PictureInfo& info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    const QString description =
        info.description.empty() ? QStringLiteral("Picture") : QString::fromStdString(info.description);
    svg.setTitle(description);
    svg.setDescription(description);
    {
        // The inner block ends the painter before the buffer is read, since the generator writes
        // its document out when painting ends.
        QPainter painter(&svg);
        PainterContext dc(painter);
        draw(dc);
    }
    QByteArray text = buffer.data();
    if (hasPaperSize(info))
        text = withPaperSize(text, info);
    return text;
}

QImage imageOf(int width, int height, const DrawFunction& draw, const PictureInfo& info)
{
    // At least one pixel each way, as a QImage with a zero side is null and cannot be painted on.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (hasPaperSize(info)) {
        // Pixels per metre on paper: 800 pixels over 200 mm give 800 * 1000 / 200 = 4000.
        image.setDotsPerMeterX(static_cast<int>(std::lround(image.width() * 1000.0 / info.widthMm)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(image.height() * 1000.0 / info.heightMm)));
    }
    if (!info.description.empty())
        image.setText(QStringLiteral("Description"), QString::fromStdString(info.description));
    QPainter painter(&image);
    PainterContext dc(painter);
    draw(dc);
    return image;
}

} // namespace

std::string drawingToSvg(int width, int height, const DrawFunction& draw)
{
    return drawingToSvg(width, height, draw, PictureInfo{});
}

std::string drawingToSvg(int width, int height, const DrawFunction& draw, const PictureInfo& info)
{
    return svgOf(width, height, draw, info).toStdString();
}

bool copyToClipboard(int width, int height, const DrawFunction& draw)
{
    return copyToClipboard(width, height, draw, PictureInfo{});
}

bool copyToClipboard(int width, int height, const DrawFunction& draw, const PictureInfo& info)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setData(kSvgType, svgOf(width, height, draw, info));
    data->setImageData(imageOf(width, height, draw, info));
    // The clipboard takes ownership of data here, so it is not deleted.
    clipboard->setMimeData(data);
    return true;
}

std::string clipboardSvg()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // No clipboard, no contents and contents without SVG all end in the same empty string.
    return data && data->hasFormat(kSvgType) ? data->data(kSvgType).toStdString() : std::string();
}

} // namespace plat
