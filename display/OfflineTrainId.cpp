// The off-line train identification of the bearing/time display: setting
// the start click (command 85), the run (command 83) and its stop (84).
#include "display/OfflineTrainId.h"

#include "model/ApplicationMode.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickWave.h"
#include "display/PowerCorr.h"
#include "display/SafeNumbers.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "session/OfflineEvent.h"
#include "session/ProgramShell.h"

#include <functional>
#include <memory>

namespace {

void SetApplicationMode(int mode)
{
    programShell().SetMode(mode);
}

// A refusal of the run or of command 85: a box with the stop icon.
void Refuse(const char* text, const char* caption)
{
    plat::messageBox(DisplayOwner(), text, caption, plat::MB_ICONSTOP);
}

} // namespace

TrainThresholds TrainThresholds::Current()
{
    const OfflineIdParams params = g_OfflineIdParams;
    return {params.acceptanceThreshold, params.echoTimeWindow, params.echoCorrelation};
}

void PumpRunMessages()
{
    if (plat::Application* app = plat::Application::instance())
        app->processEvents();
}

bool IsNewSeed(float p, std::int32_t t, const TrainThresholds& thresholds)
{
    return p > thresholds.acceptance && t > thresholds.echoWindowMs;
}

bool IsEcho(float r, std::int32_t t, const TrainThresholds& thresholds)
{
    return r >= thresholds.echoCorrelation && t <= thresholds.echoWindowMs;
}

void BearingTimeDisplay::SetSeedClick()
{
    if (IsAppBusy())
        return;
    OldClick* click = plot_.SelectedClick();
    if (!click) {
        Refuse("You must first select a click with the mouse", "Set Start Click - Error");
        return;
    }
    if (!click->GetEvent(0)) {
        LabelClick(click);
        // The form let messages through: the click may have gone meanwhile.
        if (plot_.SelectedClick() != click)
            return;
    }
    if (!click->GetEvent(0))
        return;
    plot_.DrawClickNow(*click);
    if (g_PowerCorrWindow)
        g_PowerCorrWindow->SetReference(click);
    offlineTrain_->start = ShownClickRecord::Of(*click);
    if (g_ClickWaveWindow)
        g_ClickWaveWindow->ReloadClick();
}

void BearingTimeDisplay::RunOfflineTrainId()
{
    if (IsAppBusy() || !g_PowerCorrWindow || !LabelsMayChange())
        return;
    const std::shared_ptr<OfflineTrainState> state = offlineTrain_;
    if (!state->start) {
        Refuse("You must define a start click for the analysis", "Warning");
        return;
    }
    OldClick* start = FirstMarkedClick();
    while (start && !state->start->Is(*start))
        start = NextMarkedClick(start);
    if (!start) {
        Refuse("Cannot find start click in memory", "Error");
        return;
    }
    if (!(plot_.InSelection(*start) && plot_.InVisibleWindow(*start))) {
        Refuse("Seed click is outside the marked area. \n Either chose a new click or remove the mark", "Error");
        return;
    }
    TOfflineEvent* event = start->GetEvent(0);
    if (!event) {
        Refuse("Seed Click must have been assigned to a whale event", "Warning");
        return;
    }
    const std::uint32_t kind = ResolveEventKind(0);
    const auto eventId = static_cast<std::uint16_t>(event->Info().Id);

    // The train is scored against its own event's reference, whichever
    // reference was chosen since, and its echoes against the start click
    // until the first new seed.
    TPowerCorr* scorer = g_PowerCorrWindow;
    const int colour = start->Header().EventColour;
    const ReferenceSlot* slot = scorer->Slot(colour);
    const bool eventsOwnSlot = slot && !slot->Empty() && slot->eventNumber == eventId;
    if (!eventsOwnSlot || !scorer->SelectReference(colour))
        scorer->SetReference(start);
    scorer->SetTestClick(start);

    state->stopRequested = false;
    state->running = true;
    SetApplicationMode(ModeIdentifyingClicks);
    for (OldClick* click = NextMarkedClick(start); click && !state->stopRequested;) {
        if (plot_.InSelection(*click) && plot_.InVisibleWindow(*click) && click->Header().EventId == 0) {
            state->candidate = click;
            plot_.SelectClick(click, SelectNoPlay | SelectNoPosition);
            const TrainThresholds thresholds = TrainThresholds::Current();
            const float p = scorer->Probability();
            const std::int32_t t = SaturateInt(scorer->TimeSinceReferenceMs());
            if (IsNewSeed(p, t, thresholds)) {
                click->SetEvent(0, event);
                scorer->UpdateReference(click);
                scorer->SetTestClick(click);
                state->start = ShownClickRecord::Of(*click);
            } else {
                scorer->SetCompareClick(click);
                if (IsEcho(scorer->TestCorrelation(), t, thresholds)) {
                    click->SetEvent(0, event);
                    click->SetEcho(true);
                }
            }
            // Its interval to the previous click of its event changed.
            if (g_DisplayParams.verticalAxis == AxisIci)
                plot_.InvalidateClick(*click, true, false);
            // A copy: the messages may delete the display, and the member with it.
            if (const std::function<void()> pump = pumpWaitingMessages)
                pump();
            // Whatever the messages did, the run goes on only with its display,
            // its scorer, its candidate and its event still there, and in
            // the storage its event belongs to.
            if (state->displayGone)
                break;
            event = FindOfflineEvent(kind, eventId);
            scorer = g_PowerCorrWindow;
            if (!state->candidate || !event || !scorer || ResolveEventKind(0) != kind)
                break;
        }
        click = NextMarkedClick(click);
    }
    state->candidate = nullptr;
    state->running = false;
    SetApplicationMode(ModeIdle);
}

void BearingTimeDisplay::StopOfflineTrainId()
{
    if (plat::applicationMode() == ModeAnalysingRawData)
        return;
    if (offlineTrain_->running)
        offlineTrain_->stopRequested = true;
    StopPlayback();   // nothing unless clicks or the WAV file play
}
