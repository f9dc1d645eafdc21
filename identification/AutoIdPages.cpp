#include "identification/AutoIdPages.h"

#include "app/ApplicationMode.h"
#include "app/SonadexMDIClient.h"
#include "platform/core/Seams.h"
#include "resources/AutoIdTemplates.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

using Field = AutoIdPage::Field;
using Rule = AutoIdPage::Rule;
using Test = AutoIdPage::Test;
using Axis = AutoIdPage::Axis;

constexpr auto HistogramFields = std::to_array<Field>({
    {1052, 7, true, offsetof(AutoIdParams, minTime)},
    {1053, 7, true, offsetof(AutoIdParams, maxTime)},
    {1055, 6, true, offsetof(AutoIdParams, linearTimeBin)},
    {1056, 5, false, offsetof(AutoIdParams, binsPerOctave)},
    {1051, 6, false, offsetof(AutoIdParams, bearingBinWidth)},
    {1059, 6, true, offsetof(AutoIdParams, halfLife)},
    {1057, 5, false, offsetof(AutoIdParams, maxEntriesPerClick)},
});

constexpr auto HistogramRules = std::to_array<Rule>({
    {1052, Test::AboveZero, "Minimum Time must be greater than 0", Axis::Log},
    {1052, Test::AtLeastZero, "Minimum Time must be greater than or equal to 0", Axis::Linear},
    {1053, Test::AboveField, "Maximum time must be greater than the minimum time", Axis::Both, 1052},
    {1056, Test::AtLeastOne, "Time intervals per octave must be greater than 0", Axis::Log},
    {1055, Test::AboveZero, "histogram Time interval must be greater than 0", Axis::Linear},
    {1051, Test::AtLeastOne, "Bearing interval must be greater than 0"},
    {1059, Test::AboveZero, "Histogram Half Life must be greater than 0"},
    {1057, Test::AtLeastOne, "Number OF Histogram Entries must be greater than 0"},
});

constexpr auto ThresholdFields = std::to_array<Field>({
    {1065, 6, false, offsetof(AutoIdParams, peakTimeBins)},
    {1063, 6, false, offsetof(AutoIdParams, peakBearingBins)},
    {1064, 6, false, offsetof(AutoIdParams, backgroundTimeBins)},
    {1062, 6, false, offsetof(AutoIdParams, backgroundBearingBins)},
    {1061, 7, true, offsetof(AutoIdParams, overTime)},
    {1060, 7, true, offsetof(AutoIdParams, overBearing)},
});

constexpr auto ThresholdRules = std::to_array<Rule>({
    {1065, Test::AtLeastOne, "Number of bins must be greater than 0"},
    {1063, Test::AtLeastOne, "Number of bins must be greater than 0"},
    {1064, Test::AtLeastOne, "Number of bins must be greater than 0"},
    {1062, Test::AtLeastOne, "Number of bins must be greater than 0"},
    {1061, Test::AboveZero, "Thresholds must be greater than 0"},
    {1060, Test::AboveZero, "Thresholds must be greater than 0"},
});

constexpr auto DecisionFields = std::to_array<Field>({
    {1067, 6, true, offsetof(AutoIdParams, spermMinIci)},
    {1068, 6, true, offsetof(AutoIdParams, spermMaxIci)},
    {1066, 7, false, offsetof(AutoIdParams, spermMinClicks)},
    {1070, 6, true, offsetof(AutoIdParams, otherMinIci)},
    {1071, 6, true, offsetof(AutoIdParams, otherMaxIci)},
    {1069, 7, false, offsetof(AutoIdParams, otherMinClicks)},
});

constexpr auto DecisionRules = std::to_array<Rule>({
    {1067, Test::AboveZero, "Min Sperm ICI must be greater than 0"},
    {1068, Test::AboveField, "Max Sperm ICI must be greater than the Min Sperm ICI", Axis::Both, 1067},
    {1066, Test::AboveOne, "Minimum number of clicks must be greater than 1"},
    {1070, Test::AboveZero, "Min Dolphin ICI must be greater than 0"},
    {1071, Test::AboveField, "Max Dolphin ICI must be greater than the Min Dolphin ICI", Axis::Both, 1070},
    {1069, Test::AboveOne, "Minimum number of clicks must be greater than 1"},
});

} // namespace

AutoHistDialog::AutoHistDialog(plat::WindowHandle owner)
    : AutoIdPage(res::AutoIdHistogramTemplate(), "Histogram", HistogramFields, HistogramRules, owner)
{
}

void AutoHistDialog::setupWindow()
{
    setCheck(RunOnlineCheck, g_AutoIdParams.runOnline ? 1 : 0);
    setCheck(ShowWindowCheck, g_AutoIdParams.showHistogram ? 1 : 0);
    setCheck(LogScaleCheck, g_AutoIdParams.logTimeScale ? 1 : 0);
    AutoIdPage::setupWindow();
}

bool AutoHistDialog::Active()
{
    g_AutoIdParams.runOnline = check(RunOnlineCheck) == 1 ? 1 : 0;
    return g_AutoIdParams.runOnline != 0;
}

void AutoHistDialog::TakeChecks(AutoIdParams& copy) const
{
    copy.showHistogram = check(ShowWindowCheck) == 1 ? 1 : 0;
    copy.logTimeScale = check(LogScaleCheck) == 1 ? 1 : 0;
}

bool AutoHistDialog::LogAxis() const { return check(LogScaleCheck) == 1; }

void AutoHistDialog::EnableControls()
{
    const bool on = check(RunOnlineCheck) == 1;
    const bool log = check(LogScaleCheck) == 1;
    for (int id : {ShowWindowCheck, LogScaleCheck, 1052, 1053, 1051, 1059, 1057})
        enable(id, on);
    enable(1055, on && !log);
    enable(1056, on && log);
    setModified();
}

void AutoHistDialog::buttonClicked(int id)
{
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
        plat::PropertySheet sheet("Online Identification", owner, plat::PropertySheet::ApplyButton::LeftOut);
        AutoHistDialog histogram(owner);
        AutoThreshDialog thresholds(owner);
        AutoDecisionDialog decisions(owner);
        for (AutoIdPage* page : std::initializer_list<AutoIdPage*>{&histogram, &thresholds, &decisions})
            sheet.addPage(*page);
        sheet.execute();
    }
    if (g_MainWindow)
        g_MainWindow->SyncAutoIdWindow();
}
