// The toolkit's style, keeping the standard icons it has made: each window
// frame asks for its title-bar and system-menu icons, and the style reads
// them from their images again at every request.
//
// Threads: GUI thread only.
#pragma once
#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace plat {

class IconCachingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // An icon asked for without a style option is the same for every
    // widget: made once. One with an option goes to the style each time.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> icons_;
};

// Puts the caching style over the application's style, once.
void installIconCachingStyle();

} // namespace plat
