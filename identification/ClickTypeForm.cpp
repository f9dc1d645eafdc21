/*
 * Edits one click type through two working copies: shown_, the page as FormCreate filled it, which
 * ReadControls takes when it reads the screen back, and look_, the symbol and colour chosen so
 * far. CheckAndStore hands both to the free function of that name, which validates them and writes
 * to the type. The use boxes lead back to EnableControls, and changes of look_ to DrawPreview.
 */
#include "identification/ClickTypeForm.h"

#include "acquisition/windows/PageValidationControls.h"
#include "display/PlotSymbols.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "identification/EventImageLists.h"
#include "identification/SpeciesFilter.h"
#include "platform/core/Seams.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/PopupMenu.h"
#include "resources/ClickIdTemplates.h"

namespace {

// Menu commands are this base plus the symbol number: Star, symbol 11, is command 1011, and
// Button1Click subtracts the base again.
constexpr std::uint32_t kSymbolCommandBase = 1000;

constexpr const char* kSpeciesFilterText =
    "This filter is applied to all clicks of this type prior to bearing and rms amplitude calculations so that "
    "these calculation only use energy from the frequency band(s) of interest.";

constexpr std::pair<int, ParameterPlot> kPlotButtons[] = {
    {IdcPlotEnergy, ParameterPlot::EnergyBands},     {IdcPlotPeakFreq, ParameterPlot::PeakFrequency},
    {IdcPlotLength, ParameterPlot::ClickLength},     {IdcPlotZc, ParameterPlot::ZeroCrossings},
    {IdcPlotMeanFrequency, ParameterPlot::MeanFrequency},
};

constexpr int kUseBoxIds[] = {IdcUseEnergy,      IdcUsePeakFrequency, IdcUsePeakWidth, IdcUseMeanFrequency,
                              IdcUseClickLength, IdcUseZeroCrossings, IdcUseLength};

} // namespace

const std::pair<const char*, int> TBasicClickType::kSymbolMenu[13] = {
    {"Ellipse", 8},        {"Crosss", 4},        {"Cross2", 5},          {"Point", 10},
    {"Star", 11},          {"Square", 6},        {"Diamond", 9},         {"Up Traingle", 7},
    {"Down Triangle", 12}, {"Left Triangle", 13}, {"Right Triangle", 14}, {"Pentagram", 15},
    {"Hexagram", 16},
};

TBasicClickType::TBasicClickType(plat::WindowHandle owner, TClickIdNormal& type)
    : plat::Dialog(res::ClickTypeTemplate(), owner), type_(type), look_{type.Symbol, type.Colour}
{
    for (int id : kUseBoxIds)
        onCommand(static_cast<std::uint32_t>(id), [this] { EnableControls(); });
    onCommand(IdcChangeSymbol, [this] { Button1Click(); });
    onCommand(IdcColour, [this] { ColourClick(); });
    onCommand(IdcSpeciesFilter, [this] { bearingandamplitudefiltersClick(); });
    // plot is captured by value, as the loop variable is gone by the time a button is pressed.
    for (const auto& [id, plot] : kPlotButtons)
        onCommand(static_cast<std::uint32_t>(id), [this, plot] { PlotClick(plot); });
}

void TBasicClickType::FormCreate()
{
    shown_ = ShowClickType(type_);
    FillControls(*this, shown_, {});
    // Sets the symbol look_ already holds, for the sake of the first preview.
    SetSymbol(type_.Symbol);
    EnableControls();
}

void TBasicClickType::EnableControls()
{
    ApplyEnabling(*this, ClickTypeEnabling(ReadControls(*this, shown_)));
}

bool TBasicClickType::CheckAndStore()
{
    // The leading :: reaches the free function; the plain name would find this member instead.
    const StoreResult result = ::CheckAndStore(ReadControls(*this, shown_), look_, type_, *g_ClickIdSettings);
    if (result.box)
        ShowRefusal(handle(), *result.box);
    if (result.field)
        setFocus(result.field);
    return result.stored;
}

void TBasicClickType::SetSymbol(int symbol)
{
    look_.symbol = symbol;
    DrawPreview();
}

void TBasicClickType::DrawPreview()
{
    plat::PictureControl preview(*this, IdcSymbolImage);
    const plat::Size size = preview.size();
    if (size.width <= 0 || size.height <= 0)
        return;
    plat::ImageSurface picture(size.width, size.height);
    DrawSymbolPicture(picture, look_.symbol, look_.colour, preview.faceColour());
    preview.show(picture);
}

void TBasicClickType::Button1Click()
{
    const auto images = BuildSymbolShapeImageList(16, 16);
    plat::PopupMenu menu;
    // The image list is built in symbol order from 0, so the symbol number doubles as the image
    // index whatever the menu's order.
    for (const auto& [text, symbol] : kSymbolMenu)
        menu.appendWithImage(kSymbolCommandBase + static_cast<std::uint32_t>(symbol), text, images, symbol);
    const plat::Rect button = controlRect(IdcChangeSymbol);
    const plat::Point centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    const std::uint32_t chosen = menu.track(handle(), centre);
    // A result that is not above the base leaves the symbol alone; no menu entry has symbol 0, so
    // no choice is lost.
    if (chosen > kSymbolCommandBase)
        SetSymbol(static_cast<int>(chosen - kSymbolCommandBase));
}

void TBasicClickType::ColourClick()
{
    plat::ColourRequest request;
    request.initial = look_.colour;
    // A dismissed dialog gives no value and the old colour stays.
    if (const std::optional<std::uint32_t> chosen = plat::colourDialog(handle(), request))
        look_.colour = *chosen;
    DrawPreview();
}

void TBasicClickType::bearingandamplitudefiltersClick() { EditSpeciesFilter(type_.FiltParms, kSpeciesFilterText); }

void TBasicClickType::PlotClick(ParameterPlot plot)
{
    const int clicks = GetSelectedClickCount();
    // Without clicks the type is left untouched; otherwise the screen must pass validation and be
    // stored first, since the plot reads type_ and not the controls.
    if (clicks == 0 || !CheckAndStore())
        return;
    PlotClickParameters(plot, type_, handle(), clicks);
}
