#include "platform/ui/private/SvgIcon.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace plat {

QIcon iconFromSvg(std::string_view svg)
{
    if (svg.empty())
        return {};
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid())
        return {};
    // Pixmaps rather than a scalable engine: the disabled look is then the
    // toolkit's own greyed copy of each.
    static constexpr std::array<int, 7> Sizes{16, 20, 24, 32, 48, 64, 128};
    QIcon icon;
    for (int size : Sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace plat
