/*
 * Keeps the first icon the base style makes for each standard pixmap and hands it out again, once
 * installed as the application's style.
 */
#include "platform/ui/private/IconCachingStyle.h"

#include <QApplication>

namespace plat {

QIcon IconCachingStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Requests with an option bypass the cache, because its key is the pixmap alone.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    const auto found = icons_.constFind(icon);
    if (found != icons_.cend())
        return *found;
    const QIcon made = QProxyStyle::standardIcon(icon, nullptr, widget);
    icons_.insert(icon, made);
    return made;
}

void installIconCachingStyle()
{
    if (dynamic_cast<IconCachingStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new IconCachingStyle);   // the application owns it
}

} // namespace plat
