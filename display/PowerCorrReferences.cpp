// The reference slots of the power-spectrum correlation window and the
// scores of the shown click against the current reference.
#include "display/PowerCorr.h"

#include "display/BTPlot.h"
#include "display/PowerCorrScores.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"

#include <algorithm>

namespace {

int ColourOf(const OldClick& click)
{
    return click.Header().EventColour;
}

} // namespace

// Colour codes count from 1, so colour 1 is slots_[0] and colour 24 is slots_[23]. Code 0 or one
// above 24 gives null, which the callers use as their range check.
ReferenceSlot* TPowerCorr::MutableSlot(int colour)
{
    return colour < 1 || colour > kReferenceSlots ? nullptr : &slots_[static_cast<std::size_t>(colour - 1)];
}

const ReferenceSlot* TPowerCorr::Slot(int colour) const
{
    return colour < 1 || colour > kReferenceSlots ? nullptr : &slots_[static_cast<std::size_t>(colour - 1)];
}

const OldClick* TPowerCorr::Reference(int colour) const
{
    const ReferenceSlot* slot = Slot(colour);
    // Emptying a slot resets only its spectrum and leaves slot->click in place, so the Empty test
    // keeps a leftover click from being returned.
    return slot && !slot->Empty() ? slot->click.click : nullptr;
}

bool TPowerCorr::StoreReference(OldClick* click)
{
    // EnsureSpectra must run before the slot is examined: a changed FFT length empties every slot,
    // and the size for a new spectrum is taken from shownSpectrum_ below.
    if (!click || !MutableSlot(ColourOf(*click)) || !EnsureSpectra())
        return false;
    const int colour = ColourOf(*click);
    ReferenceSlot& slot = *MutableSlot(colour);
    // A slot already founded keeps its buffer, and ComputeSpectrum writes over it, so founding
    // again discards the smoothed average.
    if (slot.Empty())
        slot.spectrum.emplace(shownSpectrum_.size(), 0.0f);
    slot.click = SpectrumClick::Of(*click);
    ComputeSpectrum(click, *slot.spectrum);
    slot.bearing = slot.click.bearing;
    slot.start = slot.click.start;
    slot.eventNumber = slot.click.eventNumber;
    return ChooseReference(colour);
}

void TPowerCorr::SetReference(OldClick* click)
{
    if (StoreReference(click))
        Redraw();
}

bool TPowerCorr::StoreReferenceIfEmpty(OldClick* click)
{
    // Buffers are brought up to date before the emptiness test; otherwise a slot filled at the old
    // FFT length would count as occupied and then be emptied.
    if (!click || !EnsureSpectra())
        return false;
    const ReferenceSlot* slot = Slot(ColourOf(*click));
    return slot && slot->Empty() && StoreReference(click);
}

void TPowerCorr::AddReferenceIfEmpty(OldClick* click)
{
    if (StoreReferenceIfEmpty(click))
        Redraw();
}

void TPowerCorr::EmptySlots()
{
    for (ReferenceSlot& slot : slots_)
        slot.spectrum.reset();
    // Only the event number goes. The copies in referenceSpectrum_ and reference_ stay, so
    // CompareWithReference can still score against them.
    referenceEventNumber_ = 0;
}

void TPowerCorr::ClearReferences()
{
    EmptySlots();
    Redraw();
}

void TPowerCorr::ForgetGoneEvents()
{
    // The event numbers are those of the header set the clicks are read
    // through, so the events are of that set's list.
    const auto kind = static_cast<std::uint32_t>(
        ChooseHeaderSet(3, plat::applicationMode(), g_EventStorageParams.storage));
    const auto exists = [kind](std::uint32_t number) {
        // The range test comes before the narrowing cast, which would otherwise turn 65537 into 1
        // and match another event.
        return number <= 0xFFFF && FindEventWithClicks(kind, static_cast<std::uint16_t>(number));
    };
    bool changed = false;
    for (ReferenceSlot& slot : slots_)
        if (!slot.Empty() && !exists(slot.eventNumber)) {
            slot.spectrum.reset();
            changed = true;
        }
    // Tested apart from the slots because the current reference is a copy; number 0 means that
    // none is named.
    if (referenceEventNumber_ != 0 && !exists(referenceEventNumber_)) {
        referenceEventNumber_ = 0;
        changed = true;
    }
    if (changed)
        Redraw();
}

void TPowerCorr::FoundReferences(OldClick* first)
{
    EmptySlots();
    // Later clicks of a colour find its slot filled and are passed over. Each founding also
    // chooses its slot, which leaves the last one founded current.
    for (OldClick* click = first; click; click = click->Newer())
        StoreReferenceIfEmpty(click);
    Redraw();
}

bool TPowerCorr::ChooseReference(int colour)
{
    if (!MutableSlot(colour) || !EnsureSpectra())
        return false;
    const ReferenceSlot& slot = *MutableSlot(colour);
    if (slot.Empty())
        return false;
    // The slot is copied, so later changes to it reach the current reference only when it is
    // chosen again.
    referenceSpectrum_ = *slot.spectrum;
    referenceBearing_ = slot.bearing;
    referenceStart_ = slot.start;
    reference_ = slot.click;
    referenceEventNumber_ = slot.eventNumber;
    CompareWithReference();
    return true;
}

bool TPowerCorr::SelectReference(int colour)
{
    if (!ChooseReference(colour))
        return false;
    Redraw();
    return true;
}

void TPowerCorr::UpdateReference(OldClick* click)
{
    if (!click || !EnsureSpectra())
        return;
    const int colour = ColourOf(*click);
    if (const ReferenceSlot* slot = Slot(colour); !slot || slot->Empty())
        return;
    // The merge below reads shownSpectrum_ and shown_, so the click has to be the shown one first.
    if (shown_.click != click)
        ShowClick(click);
    ReferenceSlot& slot = *MutableSlot(colour);
    if (slot.Empty())
        return;   // showing it found a new FFT length
    const float a = g_OfflineIdParams.spectrumUpdate;
    // Exponential smoothing: with a = 0.2, f is 0.799992, and a bin of 10 merged with a shown 20
    // becomes 11.99992.
    const float f = (1.0f - a) * 0.99999f;
    std::vector<float>& spectrum = *slot.spectrum;
    const std::size_t n = std::min(spectrum.size(), shownSpectrum_.size());
    for (std::size_t i = 0; i < n; ++i)
        spectrum[i] = f * spectrum[i] + a * shownSpectrum_[i];
    slot.bearing = f * slot.bearing + a * shown_.bearing;
    // The start is replaced, not blended, so times and bearing rates count from the latest merged
    // click. The founding click and its event number stay.
    slot.start = shown_.start;
    // Choosing the slot again copies the merged values into the current reference, rescores the
    // shown click and redraws.
    SelectReference(colour);
}

void TPowerCorr::CompareWithReference()
{
    pc_ = 0.0f;
    if (!shown_.taken || !reference_.taken)
        return;
    // The bearing is read now: a stored delay may have changed since the click was shown.
    if (shown_.click)
        shown_ = SpectrumClick::Of(*shown_.click);
    shownBearing_ = shown_.bearing;
    shownStart_ = shown_.start;
    pc_ = SpectrumCorrelation(referenceSpectrum_, shownSpectrum_);
    p_ = Probability();
}

float TPowerCorr::Probability()
{
    // Both unsigned starts are widened before subtracting: a shown start of 400 against a
    // reference at 1000 gives -600 instead of wrapping to a huge positive number.
    const BlendedScore score =
        BlendScores(pc_, shownBearing_, referenceBearing_,
                    static_cast<std::int64_t>(shownStart_) - static_cast<std::int64_t>(referenceStart_),
                    DisplaySampleRate(), CurrentBearingScoreSettings());
    bc_ = score.bc;
    p_ = score.p;
    return p_;
}

double TPowerCorr::TimeSinceReferenceMs() const
{
    const double rate = DisplaySampleRate();
    if (rate <= 0.0)
        return 0.0;
    const auto difference = static_cast<std::int64_t>(shownStart_) - static_cast<std::int64_t>(referenceStart_);
    return static_cast<double>(difference) / rate * 1000.0;
}

bool TPowerCorr::TakeClick(OldClick* click, std::vector<float>& spectrum, SpectrumClick& kept)
{
    if (!EnsureSpectra())
        return false;
    // Runs even for a null click, so that ComputeSpectrum can report it; `kept` then stays
    // unchanged.
    ComputeSpectrum(click, spectrum);
    if (!click)
        return false;
    kept = SpectrumClick::Of(*click);
    return true;
}

void TPowerCorr::SetTestClick(OldClick* click)
{
    if (TakeClick(click, seedSpectrum_, seed_))
        spectrumShown_ = true;
}

void TPowerCorr::SetCompareClick(OldClick* click)
{
    // Overwrites the shown spectrum but not shown_; TestCorrelation then compares that spectrum
    // with the seed's.
    TakeClick(click, shownSpectrum_, compared_);
}

float TPowerCorr::TestCorrelation() const
{
    return spectrumShown_ ? SpectrumCorrelation(seedSpectrum_, shownSpectrum_) : 0.0f;
}

float TPowerCorr::SpectrumCorrelation(std::span<const float> a, std::span<const float> b)
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::SpectrumCorrelation(a, b, g_OfflineIdParams.amplitudeDifference);
}
