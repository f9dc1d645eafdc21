#include "display/ClickServices.h"

#include "display/BearingTimeDisplay.h"
#include "display/ClickWave.h"
#include "display/PlotWindow.h"
#include "display/PowerCorr.h"
#include "model/PlotThing.h"
#include "session/EventClickServices.h"

namespace {

// The events' services, with the windows that show clicks.
class DisplayClickServices : public EventClickServices {
public:
    void ClickDeleted(OldClick* click) override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->ClickDeleted(click);
        if (g_PowerCorrWindow)
            g_PowerCorrWindow->ClickDeleted(click);
        if (g_ClickWaveWindow)
            g_ClickWaveWindow->ClickDeleted(click);
        EventClickServices::ClickDeleted(click);
    }
    void ShowClickWave(OldClick* click) override
    {
        if (g_ClickWaveWindow)
            g_ClickWaveWindow->ShowClick(click);
    }
    void ShowPowerSpectrum(OldClick* click) override
    {
        if (g_PowerCorrWindow)
            g_PowerCorrWindow->ShowClick(click);
    }
    // The tracked copy follows the header; the map shows it at once, on the
    // same extent.
    void UpdateTrackedClick(const ClickHeader& header) override
    {
        PlotThing::UpdateCurrent(header);
        if (g_MapWindow)
            g_MapWindow->UpdatePlot(false, false);
    }
};

} // namespace

std::shared_ptr<OldClickServices> InstallDisplayClickServices()
{
    return installOldClickServices(std::make_shared<DisplayClickServices>());
}
