#include "session/AutoIdTrains.h"

#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "session/SessionListener.h"

#include <cmath>

namespace {

// Train codes run from 1 to this, then start again at 1.
constexpr std::int16_t LastTrainCode = 24;
// A train resumes after at least this many of its intervals of silence...
constexpr double ResumeAfterIntervals = 3.0;
// ... and less than this many seconds.
constexpr double ResumeWithinSeconds = 10.0;
// Older clicks are filled in before a new train over this many of its intervals.
constexpr double BackFillIntervals = 3.0;

std::uint32_t StartOf(const OldClick& click) { return click.Header().StartSample; }

bool Labelled(const OldClick& click) { return click.Header().EventColour != 0; }

bool SameBearing(float a, float b) { return std::fabs(a - b) < g_OfflineIdParams.bearingDifference; }

} // namespace

std::int16_t NextTrainNumber()
{
    static std::int16_t code = 0;
    code = code >= LastTrainCode ? 1 : static_cast<std::int16_t>(code + 1);
    return code;
}

AutoIdTrains::AutoIdTrains()
    : AutoIdTrains([](const VCEventBase& train) { sessionListener().SendTrain(train); })
{
}

AutoIdTrains::AutoIdTrains(Sender send) : send_(std::move(send)) {}

void AutoIdTrains::NewHistogram(const AutoIdParams& params) { histo_ = std::make_unique<IdHisto>(params); }

void AutoIdTrains::Send(const VCEvent& train) const
{
    if (send_)
        send_(train);
}

bool AutoIdTrains::IsEcho(OldClick& n) const
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    const std::uint32_t echoGap = TruncToU32(g_OfflineIdParams.echoTimeWindow * rate / 1000.0);
    const std::uint32_t s = StartOf(n);
    const float bearing = TrainBearing(n);
    for (const OldClick* o = n.Older(); o && s - StartOf(*o) < echoGap; o = o->Older()) {
        if (SameBearing(TrainBearing(*o), bearing)) {
            // The echo belongs to the click it echoes: colour and event
            // number go into the header together, as a later save of the
            // click would have them, and it joins that click's event.
            const ClickHeader& echoed = o->Header();
            if (echoed.EventId != 0)
                LabelWithTrain(n, echoed.EventId, echoed.EventColour, false);
            else
                n.Header().EventColour = echoed.EventColour;
            n.SetEcho(true);
            return true;
        }
    }
    return false;
}

std::optional<int> AutoIdTrains::NewClick(OldClick& n)
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    if (!histo_ || !(rate > 0.0))
        return std::nullopt;
    const float bearing = TrainBearing(n);
    const int row = histo_->BearingBin(bearing);
    histo_->Decay(row);
    // An echo enters no cell and no train.
    if (IsEcho(n))
        return std::nullopt;

    for (VCEvent* train = VCEvent::Tail(); train; train = train->GetPrevious()) {
        if (train->IsEnded() || !train->TryAppend(n))
            continue;
        if (train->Classify())
            Send(*train);
        break;
    }
    if (Labelled(n))
        return std::nullopt;

    const AutoIdParams& p = g_AutoIdParams;
    const std::uint32_t maxGap = TruncToU32(rate * p.maxTime);
    const std::uint32_t minGap = TruncToU32(rate * p.minTime);
    const std::uint32_t mostFailures = p.maxEntriesPerClick;
    const std::uint32_t s = StartOf(n);
    std::uint32_t failures = 0;
    for (OldClick* o = n.Older(); o; o = o->Older()) {
        // Clicks are in time order: past the longest interval no pair is
        // tested, labelled clicks included, so the walk ends at once.
        const std::uint32_t gap = s - StartOf(*o);
        if (gap > maxGap)
            break;
        if (Labelled(*o) || gap < minGap || o->TestFlag(ClickFlagEcho) || !SameBearing(TrainBearing(*o), bearing))
            continue;
        const auto ici = static_cast<float>(gap / rate);
        if (histo_->PeakTest(bearing, ici, 1.0f)) {
            VCEvent* train = FindTrain(n);
            if (!train)
                NewTrain(*o, n, NextTrainNumber());
            else if (train->IsEnded())
                NewTrain(*o, n, train->trainCode);   // found again: it keeps its colour
            else
                train->Append(n, ici);
            break;
        }
        if (++failures >= mostFailures)
            break;
    }
    if (failures > 0)
        return row;
    return std::nullopt;
}

VCEvent* AutoIdTrains::FindTrain(const OldClick& n) const
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    const std::uint32_t s = StartOf(n);
    const float bearing = TrainBearing(n);
    const float tolerance = g_OfflineIdParams.bearingDifference;
    for (VCEvent* train = VCEvent::Tail(); train; train = train->GetPrevious()) {
        const std::uint32_t gap = s - train->LastSample();
        const float lastIci = train->lastInterval;
        const float lastBearing = train->lastBearing;
        if (gap >= TruncToU32(lastIci * rate * ResumeAfterIntervals) &&
            std::fabs(lastBearing - bearing) <= tolerance && gap < ResumeWithinSeconds * rate)
            return train;
    }
    return nullptr;
}

VCEvent& AutoIdTrains::NewTrain(OldClick& e, OldClick& n, std::int16_t code)
{
    auto* train = new VCEvent(e, n, code);   // the train list owns it
    // e may be in the click file already: both are marked for rewriting.
    LabelWithTrain(e, train->trainNumber, code, true);
    LabelWithTrain(n, train->trainNumber, code, true);
    sessionListener().RedrawClick(e);

    const double rate = g_InputWaveFormat.samplesPerSec;
    for (OldClick* p = e.Older(); p; p = p->Older()) {
        const float firstIci = train->firstInterval;
        if ((train->FirstSample() - StartOf(*p)) / rate > BackFillIntervals * firstIci)
            break;
        if (Labelled(*p) || p->TestFlag(ClickFlagEcho) || !train->TryPrepend(*p))
            continue;
        sessionListener().RedrawClick(*p);
        if (train->Classify())
            Send(*train);
    }
    return *train;
}

void AutoIdTrains::EndTrain(VCEvent& train)
{
    train.End();
    if (train.trainType != 0)
        Send(train);
}

void AutoIdTrains::CloseIdleTrains(std::uint32_t ms)
{
    const std::uint32_t now = plat::tickCount();
    for (VCEvent* train = VCEvent::Head(); train; train = train->GetNext()) {
        const std::uint32_t changed = train->changedTick;
        if (!train->IsEnded() && now - changed > ms)
            EndTrain(*train);
    }
}

void AutoIdTrains::EndAllTrains()
{
    for (VCEvent* train = VCEvent::Head(); train; train = train->GetNext())
        if (!train->IsEnded())
            EndTrain(*train);
}
