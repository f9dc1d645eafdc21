/*
 * Builds the three pages of the identification sheet from tables and runs the sheet. A field table
 * ties each edit control to the member of AutoIdParams behind it, and a rule table ties controls
 * to their checks and messages; the constructors hand both to AutoIdPage. The histogram page adds
 * three switches, which it loads from g_AutoIdParams and which decide what the user may edit.
 * CmOnlineIdentification puts the pages into one sheet and afterwards brings the identification
 * window into line with the settings.
 */
#include "identification/AutoIdPages.h"

#include "model/ApplicationMode.h"
#include "platform/core/Seams.h"
#include "resources/AutoIdDecisionsControls.h"
#include "resources/AutoIdHistogramControls.h"
#include "resources/AutoIdTemplates.h"
#include "resources/AutoIdThresholdsControls.h"
#include "session/ProgramShell.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

using Field = AutoIdPage::Field;
using Rule = AutoIdPage::Rule;
using Axis = AutoIdPage::Axis;

// The last entry of a row is the member's byte offset in AutoIdParams. The compiler cannot tell
// when a control is paired with the wrong member, so check control and member together when a row
// is added.
constexpr auto HistogramFields = std::to_array<Field>({
    {IdcMinTime, 7, true, offsetof(AutoIdParams, minTime)},
    {IdcMaxTime, 7, true, offsetof(AutoIdParams, maxTime)},
    {IdcLinearTimeBin, 6, true, offsetof(AutoIdParams, linearTimeBin)},
    {IdcBinsPerOctave, 5, false, offsetof(AutoIdParams, binsPerOctave)},
    {IdcBearingBinWidth, 6, false, offsetof(AutoIdParams, bearingBinWidth)},
    {IdcHalfLife, 6, true, offsetof(AutoIdParams, halfLife)},
    {IdcMaxEntriesPerClick, 5, false, offsetof(AutoIdParams, maxEntriesPerClick)},
});

// The minimum time has two rows because a logarithmic axis cannot start at 0 while a linear one
// can: by the messages, 0 is refused with Axis::Log and accepted with Axis::Linear. The two
// interval widths are likewise tied to the one axis on which EnableControls leaves them editable.
// A fifth entry names the control holding the lower limit, as IdcMinTime does for the maximum
// time.
constexpr auto HistogramRules = std::to_array<Rule>({
    {IdcMinTime, SettingField::MinTimeLog, "Minimum Time must be greater than 0", Axis::Log},
    {IdcMinTime, SettingField::MinTimeLinear, "Minimum Time must be greater than or equal to 0", Axis::Linear},
    {IdcMaxTime, SettingField::MaxTime, "Maximum time must be greater than the minimum time", Axis::Both, IdcMinTime},
    {IdcBinsPerOctave, SettingField::BinsPerOctave, "Time intervals per octave must be greater than 0", Axis::Log},
    {IdcLinearTimeBin, SettingField::LinearTimeBin, "histogram Time interval must be greater than 0", Axis::Linear},
    {IdcBearingBinWidth, SettingField::BearingBinWidth, "Bearing interval must be greater than 0"},
    {IdcHalfLife, SettingField::HalfLife, "Histogram Half Life must be greater than 0"},
    {IdcMaxEntriesPerClick, SettingField::MaxEntriesPerClick, "Number OF Histogram Entries must be greater than 0"},
});

constexpr auto ThresholdFields = std::to_array<Field>({
    {IdcPeakTimeBins, 6, false, offsetof(AutoIdParams, peakTimeBins)},
    {IdcPeakBearingBins, 6, false, offsetof(AutoIdParams, peakBearingBins)},
    {IdcBackgroundTimeBins, 6, false, offsetof(AutoIdParams, backgroundTimeBins)},
    {IdcBackgroundBearingBins, 6, false, offsetof(AutoIdParams, backgroundBearingBins)},
    {IdcOverTime, 7, true, offsetof(AutoIdParams, overTime)},
    {IdcOverBearing, 7, true, offsetof(AutoIdParams, overBearing)},
});

// The bin counts share one message and the two levels another, so the text alone does not tell
// which entry failed; only the control id in the row does.
constexpr auto ThresholdRules = std::to_array<Rule>({
    {IdcPeakTimeBins, SettingField::PeakTimeBins, "Number of bins must be greater than 0"},
    {IdcPeakBearingBins, SettingField::PeakBearingBins, "Number of bins must be greater than 0"},
    {IdcBackgroundTimeBins, SettingField::BackgroundTimeBins, "Number of bins must be greater than 0"},
    {IdcBackgroundBearingBins, SettingField::BackgroundBearingBins, "Number of bins must be greater than 0"},
    {IdcOverTime, SettingField::OverTime, "Thresholds must be greater than 0"},
    {IdcOverBearing, SettingField::OverBearing, "Thresholds must be greater than 0"},
});

constexpr auto DecisionFields = std::to_array<Field>({
    {IdcSpermMinIci, 6, true, offsetof(AutoIdParams, spermMinIci)},
    {IdcSpermMaxIci, 6, true, offsetof(AutoIdParams, spermMaxIci)},
    {IdcSpermMinClicks, 7, false, offsetof(AutoIdParams, spermMinClicks)},
    {IdcOtherMinIci, 6, true, offsetof(AutoIdParams, otherMinIci)},
    {IdcOtherMaxIci, 6, true, offsetof(AutoIdParams, otherMaxIci)},
    {IdcOtherMinClicks, 7, false, offsetof(AutoIdParams, otherMinClicks)},
});

// Each maximum names the minimum of its own class as the control to compare with. Axis::Both has
// to be written out in these rows because that control id follows it in the initialiser.
constexpr auto DecisionRules = std::to_array<Rule>({
    {IdcSpermMinIci, SettingField::SpermMinIci, "Min Sperm ICI must be greater than 0"},
    {IdcSpermMaxIci, SettingField::SpermMaxIci, "Max Sperm ICI must be greater than the Min Sperm ICI", Axis::Both, IdcSpermMinIci},
    {IdcSpermMinClicks, SettingField::SpermMinClicks, "Minimum number of clicks must be greater than 1"},
    {IdcOtherMinIci, SettingField::OtherMinIci, "Min Dolphin ICI must be greater than 0"},
    {IdcOtherMaxIci, SettingField::OtherMaxIci, "Max Dolphin ICI must be greater than the Min Dolphin ICI", Axis::Both, IdcOtherMinIci},
    {IdcOtherMinClicks, SettingField::OtherMinClicks, "Minimum number of clicks must be greater than 1"},
});

} // namespace

// The tables have static storage, so they outlive every page built on them.
AutoHistDialog::AutoHistDialog(plat::WindowHandle owner)
    : AutoIdPage(res::AutoIdHistogramTemplate(), "Histogram", HistogramFields, HistogramRules, owner)
{
}

// The boxes are set before the base class goes on, because EnableControls and LogAxis read the
// boxes and not g_AutoIdParams.
void AutoHistDialog::setupWindow()
{
    setCheck(RunOnlineCheck, g_AutoIdParams.runOnline ? 1 : 0);
    setCheck(ShowWindowCheck, g_AutoIdParams.showHistogram ? 1 : 0);
    setCheck(LogScaleCheck, g_AutoIdParams.logTimeScale ? 1 : 0);
    AutoIdPage::setupWindow();
}

// Writes to g_AutoIdParams itself and not to a copy, then returns the new state of the switch. A
// box state other than 1 counts as off.
bool AutoHistDialog::Active()
{
    g_AutoIdParams.runOnline = check(RunOnlineCheck) == 1 ? 1 : 0;
    return g_AutoIdParams.runOnline != 0;
}

// Fills only the caller's copy. The run switch is left out because Active has its own way of
// storing it.
void AutoHistDialog::TakeChecks(AutoIdParams& copy) const
{
    copy.showHistogram = check(ShowWindowCheck) == 1 ? 1 : 0;
    copy.logTimeScale = check(LogScaleCheck) == 1 ? 1 : 0;
}

// Reads the box and not the saved setting, so the axis is the one the user sees ticked, even
// before it is saved.
bool AutoHistDialog::LogAxis() const { return check(LogScaleCheck) == 1; }

void AutoHistDialog::EnableControls()
{
    // The run switch is missing from the list below, since disabling it would leave no way to
    // switch identification on again.
    const bool on = check(RunOnlineCheck) == 1;
    const bool log = check(LogScaleCheck) == 1;
    for (int id : {ShowWindowCheck, LogScaleCheck, IdcMinTime, IdcMaxTime, IdcBearingBinWidth, IdcHalfLife, IdcMaxEntriesPerClick})
        enable(id, on);
    // With identification on, exactly one of the two interval fields is open: a ticked log box
    // gives intervals per octave, an unticked one the linear interval. With it off, both are
    // closed.
    enable(IdcLinearTimeBin, on && !log);
    enable(IdcBinsPerOctave, on && log);
    setModified();
}

void AutoHistDialog::buttonClicked(int id)
{
    // The third box, ShowWindowCheck, changes no other control's state, so a click on it needs no
    // update here.
    if (id == RunOnlineCheck || id == LogScaleCheck)
        CmEnableControls();
}

AutoThreshDialog::AutoThreshDialog(plat::WindowHandle owner)
    : AutoIdPage(res::AutoIdThresholdsTemplate(), "Thresholds", ThresholdFields, ThresholdRules, owner)
{
}

AutoDecisionDialog::AutoDecisionDialog(plat::WindowHandle owner)
    : AutoIdPage(res::AutoIdDecisionsTemplate(), "Species Id", DecisionFields, DecisionRules, owner)
{
}

void CmOnlineIdentification(plat::WindowHandle owner)
{
    if (IsBusyMode(plat::applicationMode()))
        return;
    {
        // The inner block ends the life of the pages and the sheet before the window is
        // synchronised.
        plat::PropertySheet sheet("Online Identification", owner, plat::PropertySheet::ApplyButton::LeftOut);
        AutoHistDialog histogram(owner);
        AutoThreshDialog thresholds(owner);
        AutoDecisionDialog decisions(owner);
        for (AutoIdPage* page : std::initializer_list<AutoIdPage*>{&histogram, &thresholds, &decisions})
            sheet.addPage(*page);
        sheet.execute();
    }
    // Runs however the sheet was closed, as the result of execute is not looked at.
    programShell().SyncAutoIdWindow();
}
