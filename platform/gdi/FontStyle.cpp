#include "platform/gdi/FontStyle.h"

#include "platform/gdi/private/PainterContext.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace plat {

namespace {

constexpr int DefaultPixelHeight = 16;

// Faces that ask for fixed-width text; every other name is the sans face.
constexpr std::array<std::string_view, 4> fixedFaces{"courier", "mono", "fixed", "terminal"};

bool asksFixed(std::string face)
{
    for (char& c : face) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view f : fixedFaces)
        if (face.find(f) != std::string::npos) return true;
    return false;
}

} // namespace

int fontPixelHeight(const FontStyle& font)
{
    return font.height == 0 ? DefaultPixelHeight : std::abs(font.height);
}

QFont toQFont(const FontStyle& font)
{
    QFont f(QString::fromLatin1(asksFixed(font.face) ? "DejaVu Sans Mono" : "DejaVu Sans"));
    f.setPixelSize(fontPixelHeight(font));
    f.setWeight(QFont::Weight(std::clamp(font.weight == 0 ? int(FontNormal) : font.weight, 100, 900)));
    f.setItalic(font.italic);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferNoShaping);   // laid out without shaping where the script allows
    return f;
}

} // namespace plat
