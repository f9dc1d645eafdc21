/*
 * Gives a click its type code by the scheme in the settings, with 0 for no type, and installs that
 * as the service the click measures call. PrepareClickId switches over the same schemes as
 * ClassifyByScheme, so a new scheme needs a case in both.
 */
#include "identification/ClickClassifier.h"

#include "session/ClickIdSettings.h"
#include "identification/MatlabClassifier.h"
#include "model/ClickTypeServices.h"
#include "session/ProgramShell.h"

#include <memory>

std::uint8_t ClassifyNormal(const TClickIdSettings& settings, OldClick& click)
{
    // A type that is no energy-band type gives null from AsNormal and is passed over. If the
    // second and the fourth type both match, the second one's code is the answer.
    for (const auto& type : settings.normalTypes)
        if (const TClickIdNormal* normal = type->AsNormal(); normal && MatchesClickType(click, *normal))
            return type->Code;
    return 0;
}

std::uint8_t ClassifyByScheme(const TClickIdSettings& settings, OldClick& click)
{
    switch (settings.idScheme) {
    case ClickIdNormal:
        return ClassifyNormal(settings, click);
    case ClickIdMatlab:
        return MatlabClassifyClick(programShell().MainWindow(), click);
    default:
        return 0;
    }
}

bool PrepareClickId(plat::WindowHandle owner)
{
    if (!g_ClickIdSettings)
        return false;
    switch (g_ClickIdSettings->idScheme) {
    case ClickIdNormal:
        return true;
    case ClickIdMatlab:
        return MatlabIdInit(owner);
    default:
        return false;
    }
}

namespace {

class ClickIdClassifier : public ClickTypeServices {
public:
    std::uint8_t ClassifyClick(OldClick& click) override
    {
        // The global is read at each call, so settings replaced after the installation take effect
        // without a new one.
        return g_ClickIdSettings ? ClassifyByScheme(*g_ClickIdSettings, click) : 0;
    }
    std::optional<AnalysisParams> TypeFilter(std::uint8_t code) override
    {
        if (!g_ClickIdSettings)
            return std::nullopt;
        const std::shared_ptr<TClickIdSet> type = g_ClickIdSettings->GetType(code);
        return type ? std::optional<AnalysisParams>(type->FiltParms) : std::nullopt;
    }
};

} // namespace

void InstallClickClassifier()
{
    installClickTypeServices(std::make_shared<ClickIdClassifier>());
}
