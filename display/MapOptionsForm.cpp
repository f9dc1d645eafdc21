/*
 * Shows the map's tracking options in a dialog and writes them back when it closes with OK.
 * FormCreate fills the fields from g_TrackingParams; button_okClick, called through canClose,
 * checks the typed numbers, stores them and saves the block. Refuse reports a bad field and
 * returns the false that keeps the form open.
 */
#include "display/MapOptionsForm.h"

#include "acquisition/windows/DetectionSheetPage.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/MapTemplates.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The whole text as a number: blanks around it allowed, nothing else.
std::optional<double> WholeNumber(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string number = text.substr(first, last - first + 1);
    // The leading number must be all there is.
    const std::optional<double> value = ReadNumber(number);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "3 4" or "3x" ends short of the text's
    // end and is refused, while " 3 " has lost its blanks by now and passes.
    std::strtod(number.c_str(), &end);
    return end == number.c_str() + number.size() ? value : std::nullopt;
}

} // namespace

TPlotOptions::TPlotOptions(plat::WindowHandle owner) : plat::Dialog(res::MapOptionsTemplate(), owner) {}

void TPlotOptions::FormCreate()
{
    const float zoom = g_TrackingParams.zoomStep;
    const float minutes = g_TrackingParams.extraMinutes;
    setText(edit_zoom, CFormat("%g", zoom));
    setText(extraMinutes, CFormat("%g", minutes));
    setCheck(extraClicks, g_TrackingParams.extraClicks ? 1 : 0);
    setCheck(measureMetric, g_TrackingParams.metric ? 1 : 0);
    // The two measure buttons are set as opposites, which is why OK needs to read only the metric
    // one.
    setCheck(measureMiles, g_TrackingParams.metric ? 0 : 1);
}

bool TPlotOptions::Refuse(int id, const std::string& text)
{
    plat::messageBox(handle(), text, "Map Options", plat::MB_OK | plat::MB_ICONERROR);
    setFocus(id);
    return false;
}

bool TPlotOptions::button_okClick()
{
    // Each number typed is read whole; a text that is none is named.
    for (int id : {edit_zoom, extraMinutes}) {
        const std::string typed = text(id);
        if (!WholeNumber(typed))
            return Refuse(id, "'" + typed + "' is not a number");
    }
    // The loop above has already turned away texts that are no number, so both values can be taken
    // without another test. Nothing is stored until the zoom step is accepted too, so a refusal
    // leaves the settings in use unchanged.
    const double zoom = *WholeNumber(text(edit_zoom));
    if (!SettingAccepts(SettingField::ZoomStep, zoom))
        return Refuse(edit_zoom, "Zoom step size for plot window = " + text(edit_zoom) + ": the step must be greater than 1");
    g_TrackingParams.zoomStep = StoredFloat(zoom);
    g_TrackingParams.extraMinutes = StoredFloat(*WholeNumber(text(extraMinutes)));
    g_TrackingParams.extraClicks = check(extraClicks) ? 1 : 0;
    g_TrackingParams.metric = check(measureMetric) ? 1 : 0;
    // The new values are already in force in memory at this point, and the form closes whatever
    // comes of the save.
    SaveBlocksOrComplain(handle(), BitTrackingParams);
    return true;
}
