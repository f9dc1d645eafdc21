// Click editing from the plot pane: taking a whale's clicks out of their
// event, making and destroying codas, tracking a click by hand (a map
// marker or a line to the logging program) and assigning a click to a whale.
#include "display/BTPlot.h"

#include "model/ApplicationMode.h"
#include "app/QuorvexPokes.h"
#include "display/BearingTimeDisplay.h"
#include "display/MapMessages.h"
#include "display/PlotWindow.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"

#include <cmath>
#include <vector>

namespace {

// Positions in a coda run up to the marker bits.
constexpr std::size_t kMaxCodaClicks = kCodaPosition;

int EventTypeOf(const OldClick& click)
{
    return click.Header().EventColour;
}

std::uint16_t CodaOf(const OldClick& click)
{
    return click.Header().Coda;
}

bool IsEcho(const OldClick& click)
{
    return (click.Header().Flags & ClickFlagEcho) != 0;
}

// Event number and type of the current storage's header both set (0 also
// clears the coda word); a click linked to an event leaves it.
void SetWhale(OldClick& click, int n)
{
    if (click.GetEvent(0))
        click.SetEvent(0, nullptr);
    click.SetEventInfo(click.ChosenSet(), static_cast<std::uint16_t>(n), n);
}

// The map window recomputes its extent and redraws, while it exists.
void UpdateMapPlot()
{
    if (g_MapWindow)
        g_MapWindow->UpdatePlot(true, false);
}

// The map window draws its tracked clicks again, while it exists.
void RedrawMap()
{
    if (g_MapWindow)
        plat::postMessage(g_MapWindow->handle(), MapMsgRedraw);
}

void CodaRefused(const char* text)
{
    plat::messageBeep();
    plat::messageBox(DisplayOwner(), text, "Error", plat::MB_OK);
}

} // namespace

void BTPlot::Unlabel(OldClick* from, bool forwards)
{
    if (IsAppBusy() || !selected_)
        return;
    const int type = EventTypeOf(*selected_);
    if (type == 0)
        return;
    OldClick* click = from ? from : OldClick::Oldest();
    while (click) {
        OldClick* next = forwards ? click->Newer() : click->Older();
        if (EventTypeOf(*click) == type) {
            SetWhale(*click, 0);
            click->SetEcho(false);
        }
        click = next;
    }
    Redraw();
}

void BTPlot::UnlabelWhale() { Unlabel(nullptr, true); }
void BTPlot::UnlabelForwards() { Unlabel(selected_, true); }
void BTPlot::UnlabelBackwards() { Unlabel(selected_, false); }

OldClick* BTPlot::FirstCodaCandidate(OldClick& selected) const
{
    const int type = EventTypeOf(selected);
    OldClick* first = &selected;
    for (OldClick* c = selected.Older(); c; c = c->Older())
        if (EventTypeOf(*c) == type && !IsEcho(*c) && InSelection(*c))
            first = c;
    return first;
}

OldClick* BTPlot::NextCodaCandidate(OldClick& click, int eventType) const
{
    for (OldClick* c = click.Newer(); c; c = c->Newer())
        if (EventTypeOf(*c) == eventType && !IsEcho(*c) && InSelection(*c))
            return c;
    return nullptr;
}

void BTPlot::MakeCoda()
{
    if (!selected_)
        return;
    const int type = EventTypeOf(*selected_);
    OldClick* first = FirstCodaCandidate(*selected_);
    std::vector<OldClick*> coda;
    // The selected click starts the walk even when it is no candidate itself
    // (an echo, say), but only candidates join the coda.
    if (!IsEcho(*first) && InSelection(*first))
        coda.push_back(first);
    for (OldClick* c = NextCodaCandidate(*first, type); c; c = NextCodaCandidate(*c, type))
        coda.push_back(c);
    for (const OldClick* c : coda)
        if (CodaOf(*c) != 0) {
            CodaRefused("Some of the clicks in the marked area are already part of a coda \n"
                        "Remove coda definitions and try again");
            return;
        }
    if (coda.size() < 2) {
        CodaRefused("You Can't make a coda out of a single click !");
        return;
    }
    if (coda.size() > kMaxCodaClicks) {
        CodaRefused("A coda can hold at most 16383 clicks");
        return;
    }
    for (std::size_t i = 0; i < coda.size(); ++i) {
        auto word = static_cast<std::uint16_t>(i + 1);
        if (i == 0)
            word |= kCodaStart;
        if (i + 1 == coda.size())
            word |= kCodaEnd;
        coda[i]->SetLink(word);
        InvalidateClick(*coda[i], false, false);
    }
}

OldClick* BTPlot::CodaStart(OldClick& click) const
{
    const int type = EventTypeOf(click);
    OldClick* start = &click;
    for (OldClick* c = &click; c; c = c->Older()) {
        if (CodaOf(*c) == 0 || EventTypeOf(*c) != type)
            continue;
        // The end of an older coda: ours starts after it.
        if (c != &click && (CodaOf(*c) & kCodaEnd))
            return start;
        start = c;
        if (CodaOf(*c) & kCodaStart)
            return c;
    }
    return start;
}

void BTPlot::DestroyCoda()
{
    if (!selected_ || CodaOf(*selected_) == 0)
        return;
    OldClick* click = CodaStart(*selected_);
    while (click) {
        OldClick* next = NextCodaClick(*click);
        click->SetLink(0);
        InvalidateClick(*click, false, false);
        click = next;
    }
}

void BTPlot::SetTracked(OldClick& click, bool tracked)
{
    click.SetMark(tracked ? 1 : 0);
    InvalidateClick(click, false, true);
}

void BTPlot::ToggleTrack()
{
    if (!selected_)
        return;
    OldClick& click = *selected_;
    const bool tracked = click.Header().Tracked == 1;
    SetTracked(click, !tracked);
    if (tracked)
        PlotThing::Remove(click.Header(), g_CurrentSection);
    else
        new PlotThing(click.Header(), click.FileOffset(), g_CurrentSection);   // the list owns it
    UpdateMapPlot();
}

void BTPlot::TrackByHand(OldClick& click, int number)
{
    if (g_TrackingParams.trackingMode == 1) {
        SetTracked(click, true);
        // A click tracked again keeps one marker, with its new header.
        PlotThing::Remove(click.Header(), g_CurrentSection);
        new PlotThing(click.Header(), click.FileOffset(), g_CurrentSection);   // the list owns it
        RedrawMap();
    } else if (g_TrackingParams.trackingMode == 2) {
        const double rate = DisplaySampleRate();
        const double seconds = rate > 0.0 ? std::trunc(click.Header().StartSample / rate) : 0.0;
        const plat::SystemTime start = g_CurrentSection ? g_CurrentSection->start : plat::SystemTime{};
        SendUdfData(AddSeconds(start, seconds), static_cast<float>(click.Header().Bearing()), number);
        SetTracked(click, true);
    }
}

void BTPlot::AssignWhale(int n)
{
    OldClick* click = OldClick::Find(whaleClickNumber, false);
    if (!click || n < 0 || n > 24)
        return;
    SetWhale(*click, n);
    TrackByHand(*click, n);
}
