// Private to platform_gui: a picture given as SVG text, as an icon the
// toolkit can show at any size.
#pragma once
#include <QIcon>

#include <string_view>

namespace plat {

// Rendered at the sizes buttons and window decorations ask for; a null icon
// when the text is empty or not a picture.
QIcon iconFromSvg(std::string_view svg);

} // namespace plat
