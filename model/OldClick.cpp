/*
 * Makes and deletes clicks, changes their headers and ties them to events. The header setters
 * write one or both header sets and then set bits in the modified mask, which tells later saving
 * what to write. SetEvent keeps three things in step: the click's event pointer, the event's own
 * membership through the installed services, and the event number and colour in the header. Memory
 * comes from the click pool, and each constructor's increment of the live count is matched in the
 * destructor.
 */
#include "model/OldClick.h"

#include "model/NewClick.h"
#include "model/OldClickPool.h"
#include "model/OldClickServices.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// Clicks are made on the detection thread and deleted on the GUI thread.
std::atomic<int> liveClicks{0};
} // namespace

void* OldClick::operator new(std::size_t bytes)
{
    return clickpool::Take(bytes);
}

void OldClick::operator delete(void* click) noexcept
{
    clickpool::Give(click);
}

OldClick::OldClick()
{
    ++liveClicks;
}

OldClick::OldClick(const NewClick& click, std::vector<std::int16_t> wave) : wave_(std::move(wave))
{
    ++liveClicks;
    // Made on the detection thread: the detector's set 1 goes into set 1,
    // whatever the GUI's application mode says at this moment.
    HeaderSet(1) = click.HeaderSet(1);
    SetNumber(click.RawNumber());
    // Only set 1 was filled, and it has not been written to the click file yet.
    modified_ = ModifiedSet1;
}

OldClick* OldClick::OldClickFromFile(std::uint64_t fileOffset)
{
    auto* click = new OldClick();
    click->fileOffset_ = fileOffset;
    return click;
}

OldClick::~OldClick()
{
    Unlink();
    FreeBuffers();
    --liveClicks;
    // Told last, when the click is already out of the list and its buffers are gone.
    oldClickServices().ClickDeleted(this);
}

int OldClick::LiveCount()
{
    return liveClicks.load();
}

void OldClick::SetModified(std::uint32_t bits, bool on)
{
    modified_ = on ? (modified_ | bits) : (modified_ & ~bits);
}

// Marks the set that Header(set) chooses, and any further bits.
void OldClick::MarkChosen(int set, std::uint32_t extraBits)
{
    SetModified((ChosenSet(set) == 2 ? ModifiedSet2 : ModifiedSet1) | extraBits, true);
}

void OldClick::SetDelay(std::int16_t delay, float fraction, double& correlation)
{
    delayFraction_ = fraction;
    // Both sets are given the caller's original correlation; the caller gets back what
    // SetCorrelation returned, so it goes on with that value rather than its own.
    double stored = correlation;
    for (int set : {1, 2}) {
        ClickHeader& header = HeaderSet(set);
        header.Delay = delay;
        // The fraction is kept in a signed byte in steps of 1/127, cut toward zero: 0.5 gives 63.5
        // and is stored as 63. NaN is taken out first, since clamp would let it through and its
        // conversion to an integer is undefined.
        float scaled = std::isnan(fraction) ? 0.0f : std::clamp(fraction * 127.0f, -127.0f, 127.0f);
        header.DelayFraction = static_cast<std::int8_t>(scaled);
        stored = header.SetCorrelation(correlation);
    }
    correlation = stored;
    SetModified(ModifiedSet1 | ModifiedSet2, true);
}

void OldClick::SetAmplitude(float value)
{
    HeaderSet(1).FilteredAmplitude = value;
    HeaderSet(2).FilteredAmplitude = value;
    SetModified(ModifiedSet1 | ModifiedSet2, true);
}

void OldClick::SetType(std::uint8_t code)
{
    HeaderSet(1).Type = code;
    HeaderSet(2).Type = code;
    SetModified(ModifiedSet1 | ModifiedSet2, true);
}

void OldClick::SetIpi(std::int16_t samples)
{
    Header().IPI = samples;
    SetModified(ModifiedSet1 | ModifiedSet2, true);
}

void OldClick::SetFlag(std::uint16_t bits, bool on)
{
    ClickHeader& header = Header();
    std::uint16_t flags = header.Flags;
    header.Flags = static_cast<std::uint16_t>(on ? (flags | bits) : (flags & ~bits));
    MarkChosen(3);
}

bool OldClick::TestFlag(std::uint16_t bits) const
{
    return (Header().Flags & bits) != 0;
}

void OldClick::SetLink(std::uint16_t value)
{
    Header().Coda = value;
    MarkChosen(3);
}

void OldClick::SetMark(std::uint16_t value)
{
    Header().Tracked = value;
    MarkChosen(3);
}

void OldClick::SetEventInfo(int set, std::uint16_t eventNumber, int colour)
{
    ClickHeader& header = Header(set);
    header.EventId = eventNumber;
    header.EventColour = static_cast<std::uint8_t>(std::clamp(colour, 0, 24));
    // Without an event the click's Coda value is cleared as well.
    if (eventNumber == 0)
        header.Coda = 0;
    MarkChosen(set);
    // Done after the header is complete, so the services see the new event and colour.
    if (header.Tracked != 0)
        oldClickServices().UpdateTrackedClick(header);
}

namespace {

bool DatabaseKind(int kind)
{
    return IsDatabaseStorage(g_EventStorageParams, kind);
}

} // namespace

TOfflineEvent* OldClick::GetEvent(int kind) const
{
    return DatabaseKind(kind) ? databaseEvent_ : fileEvent_;
}

void OldClick::SetEvent(int kind, TOfflineEvent* event, std::optional<std::uint32_t> dbStatus)
{
    const bool database = DatabaseKind(kind);
    // A reference to the member itself, so the assignment below changes the click's own pointer
    // for that storage.
    TOfflineEvent*& current = database ? databaseEvent_ : fileEvent_;
    if (current == event)
        return;
    const int set = database ? 2 : 1;
    OldClickServices& services = oldClickServices();
    if (current) {
        // Leaves the old event while current still points to it; the new event is joined only
        // after the pointer has changed.
        services.RemoveClickFromEvent(current, this);
        SetModified(database ? ModifiedSet2 : ModifiedSet1, true);
    }
    current = event;
    if (!event) {
        SetEventInfo(set, 0, 0);
        return;
    }
    // A link read from the database only keeps its status; any other link is made known to the
    // event through the services.
    if (dbStatus)
        dbStatus_ = *dbStatus;
    else
        services.AddClickToEvent(event, this);
    OfflineEventIdentity identity = services.EventIdentity(event);
    SetEventInfo(set, static_cast<std::uint16_t>(identity.id), identity.colour);
    // SetEventInfo marks the set it changes, so this has to come after it: a link that came from
    // the database is no change to save.
    if (dbStatus)
        SetModified(ModifiedSet2, false);
}

int OldClick::EventType() const
{
    // The event's present colour comes before the header's copy, which is used only when the click
    // has no event in the current storage.
    if (const TOfflineEvent* event = GetEvent(0))
        return std::clamp<int>(oldClickServices().EventIdentity(event).colour, 0, 24);
    return std::clamp<int>(Header().EventColour, 0, 24);
}

void OldClick::Show(bool alsoPower)
{
    // Noted before GetWave loads the waveform, so that one already in memory is not released at
    // the end.
    bool hadWave = HasWave();
    GetWave();
    OldClickServices& services = oldClickServices();
    services.ShowClickWave(this);
    if (alsoPower)
        services.ShowPowerSpectrum(this);
    if (!hadWave)
        FreeWave();
}
