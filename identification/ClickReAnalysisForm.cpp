/*
 * Turns the ticked job boxes and the chosen radio button into a ClickReAnalysisRun and serves as
 * that run's host. FormCreate restores the kept choices, EnableControls derives what is open from
 * the boxes and the program's state, and Run stores the choices before it starts the work. One
 * flag, running_, ties the handlers together: runButtonClick sets it, closeButtonClick clears it
 * to cancel, and the run can read it through Running() while Pump lets the button's event in.
 */
#include "identification/ClickReAnalysisForm.h"

#include "model/ApplicationMode.h"
#include "app/FormLaunchers.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "session/ClickIdSettings.h"
#include "identification/MainWindowActions.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/ProgressBar.h"
#include "resources/ReAnalysisTemplates.h"

#include <array>
#include <filesystem>

ReAnalysisJobs g_ReAnalysisJobs;

namespace {

// The radio buttons by data selection.
constexpr std::array<int, 4> kScopeButtons{TClickReAnalysis::analMarked, TClickReAnalysis::analSection,
                                           TClickReAnalysis::analFile, TClickReAnalysis::analDirectory};

// The job check boxes and where their choices are kept.
constexpr std::array<std::pair<int, bool ReAnalysisJobs::*>, 4> kJobBoxes{{
    {TClickReAnalysis::DoBearings, &ReAnalysisJobs::bearings},
    {TClickReAnalysis::DoAmplitude, &ReAnalysisJobs::amplitude},
    {TClickReAnalysis::DoSpeciesId, &ReAnalysisJobs::speciesId},
    {TClickReAnalysis::rewriteEffort, &ReAnalysisJobs::rewriteEffort},
}};

bool MarkedAreaAvailable() { return g_BearingDisplay && g_BearingDisplay->Plot().HasSelection(); }

bool EventsInDatabase() { return g_EventStorageParams.storage == 2; }

} // namespace

TClickReAnalysis::TClickReAnalysis(plat::WindowHandle owner) : plat::Dialog(res::ClickReAnalysisTemplate(), owner)
{
    for (const auto& [id, job] : kJobBoxes)
        onCommand(id, [this] { EnableControls(); });
    onCommand(runButton, [this] { runButtonClick(); });
    onCommand(closeButton, [this] { closeButtonClick(); });
    onCommand(SpeciesIdSettings, [this] { SpeciesIdSettingsClick(); });
    onCommand(filtersButton, [this] { filtersButtonClick(); });
    onCommand(dirSelect, [this] { dirSelectClick(); });
}

void TClickReAnalysis::FormCreate()
{
    for (const auto& [id, job] : kJobBoxes)
        setCheck(id, g_ReAnalysisJobs.*job ? 1 : 0);
    // An open click file's own folder wins over the configured one.
    setText(dirName, g_ClickFile ? std::filesystem::path(g_ClickFilePath).parent_path().string()
                                 : FixedText(g_FileOptionParams.folder));
    setText(filterName, "*.clk");
    running_ = false;
    // Must come before the loop below, which asks isEnabled which scopes are open.
    EnableControls();
    // A saved value of 4 or more would index past the four buttons, so it counts as ScopeSection.
    const std::uint32_t saved = g_ClickIdSettings ? g_ClickIdSettings->dataSelection : ScopeSection;
    setCheck(kScopeButtons[saved < kScopeButtons.size() ? saved : ScopeSection], 1);
    // A choice that is not open now falls through to the next wider one.
    for (std::size_t i = 0; i + 1 < kScopeButtons.size(); ++i) {
        // Going upwards lets one pass move the mark several steps: with no marked area, section or
        // file open, a mark on the first button ends on analDirectory, which needs none of them.
        if (check(kScopeButtons[i]) == 1 && !isEnabled(kScopeButtons[i])) {
            setCheck(kScopeButtons[i], 0);
            setCheck(kScopeButtons[i + 1], 1);
        }
    }
}

void TClickReAnalysis::EnableControls()
{
    // During a run only Cancel is open: the run lets the form's events
    // through, and nothing it works with may change under it.
    const bool idle = !running_;
    for (const auto& [id, job] : kJobBoxes)
        enable(id, idle);
    for (const int id : {filtersButton, dirName, dirSelect, filterName})
        enable(id, idle);
    enable(SpeciesIdSettings, idle && check(DoSpeciesId) == 1);
    enable(rewriteEffort, idle && EventsInDatabase());
    // A ticked effort box counts only while the events are in the database; a disabled box keeps
    // its tick and would otherwise open Run Now with nothing to do.
    const bool job = check(DoBearings) == 1 || check(DoAmplitude) == 1 || check(DoSpeciesId) == 1 ||
                     (check(rewriteEffort) == 1 && EventsInDatabase());
    enable(runButton, job && idle);
    enable(analMarked, idle && MarkedAreaAvailable());
    enable(analSection, idle && g_CurrentSection != nullptr);
    enable(analFile, idle && g_ClickFile != nullptr);
    enable(analDirectory, idle);
}

ReAnalysisScope TClickReAnalysis::GetDataSelection() const
{
    // The button's position is cast straight to the scope, so kScopeButtons must keep the order of
    // ReAnalysisScope.
    for (std::size_t i = 0; i < kScopeButtons.size(); ++i)
        if (check(kScopeButtons[i]) == 1)
            return static_cast<ReAnalysisScope>(i);
    return ScopeMarkedArea;
}

void TClickReAnalysis::runButtonClick()
{
    if (running_)
        return;
    if (IsBusyMode(plat::applicationMode())) {
        plat::messageBeep();
        return;
    }
    running_ = true;
    EnableControls();
    const bool result = Run();
    // closeButtonClick clears running_ on a cancel, so the flag still set here means that the run
    // ended uncancelled; otherwise the form stays open.
    if (result && running_)
        closeDialog(plat::IDOK);
    running_ = false;
    EnableControls();
}

bool TClickReAnalysis::Run()
{
    for (const auto& [id, job] : kJobBoxes)
        g_ReAnalysisJobs.*job = check(id) == 1;
    const ReAnalysisScope scope = GetDataSelection();
    if (g_ClickIdSettings)
        g_ClickIdSettings->dataSelection = scope;
    // The copy is narrowed, not the global: the effort tick is remembered as the user left it even
    // when the events are not in the database.
    ReAnalysisJobs jobs = g_ReAnalysisJobs;
    jobs.rewriteEffort = jobs.rewriteEffort && EventsInDatabase();
    ClickReAnalysisRun run(*this, jobs, scope);
    const bool result = run.Run(handle(), text(dirName), text(filterName));
    // The user is told what was done, also when nothing changed.
    if (const std::string report = run.Report(); !report.empty())
        plat::messageBox(handle(), report, caption(), plat::MB_OK | plat::MB_ICONINFORMATION);
    return result;
}

void TClickReAnalysis::closeButtonClick()
{
    // Only lowers the flag; the dialog stays until runButtonClick has its result back.
    if (running_)
        running_ = false;
    else
        closeDialog(plat::IDCANCEL);
    EnableControls();
}

void TClickReAnalysis::SpeciesIdSettingsClick() { RunClickIdentificationForm(handle()); }

void TClickReAnalysis::filtersButtonClick() { PostFiltersCommand(); }

void TClickReAnalysis::dirSelectClick()
{
    // The browser starts at the configured folder, not at the one in dirName, and a dismissed
    // dialog leaves dirName as it was.
    plat::FileDialogRequest request;
    request.pickFolder = true;
    request.folder = FixedText(g_FileOptionParams.folder);
    if (const auto chosen = plat::fileDialog(handle(), request))
        setText(dirName, *chosen);
}

void TClickReAnalysis::SetClickRange(int maximum)
{
    plat::ProgressBar bar(*this, fileProgress);
    bar.setRange(0, maximum);
    bar.setPosition(0);
}

int TClickReAnalysis::ClickMaximum() const
{
    // The range lives in the control, so a fresh ProgressBar reads back what SetClickRange put
    // there. The cast is needed because the bar takes a non-const dialog.
    return plat::ProgressBar(const_cast<TClickReAnalysis&>(*this), fileProgress).maximum();
}

void TClickReAnalysis::SetClickPosition(int position) { plat::ProgressBar(*this, fileProgress).setPosition(position); }

void TClickReAnalysis::SetSpanRange(int maximum)
{
    plat::ProgressBar bar(*this, dirProgress);
    bar.setRange(0, maximum);
    bar.setPosition(0);
}

void TClickReAnalysis::SetSpanPosition(int position) { plat::ProgressBar(*this, dirProgress).setPosition(position); }

void TClickReAnalysis::Pump() { PumpWaitingMessagesViaClient(); }

void TClickReAnalysis::Refuse(const std::string& message)
{
    plat::messageBox(handle(), message, caption(), plat::MB_OK | plat::MB_ICONEXCLAMATION);
}
