#include "platform/gdi/Clipboard.h"

#include "platform/gdi/private/PainterContext.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSvgGenerator>

namespace plat {

namespace {

QByteArray svgOf(int width, int height, const DrawFunction& draw)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle(QStringLiteral("Picture"));
    {
        QPainter painter(&svg);
        PainterContext dc(painter);
        draw(dc);
    }
    return buffer.data();
}

QImage imageOf(int width, int height, const DrawFunction& draw)
{
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterContext dc(painter);
    draw(dc);
    return image;
}

} // namespace

std::string drawingToSvg(int width, int height, const DrawFunction& draw)
{
    return svgOf(width, height, draw).toStdString();
}

bool copyToClipboard(int width, int height, const DrawFunction& draw)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svgOf(width, height, draw));
    data->setImageData(imageOf(width, height, draw));
    clipboard->setMimeData(data);
    return true;
}

} // namespace plat
