// The spectra of the power-spectrum correlation window: their buffers, the
// spectrum and cepstrum of a click, and the shown click.
#include "display/PowerCorr.h"

#include "display/Cepstrum.h"
#include "display/PowerGraph.h"
#include "identification/MatlabWignerPlot.h"
#include "model/FftBandStops.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

std::int16_t CurrentFftLength()
{
    return g_OfflineAnalysisParams.fftLength;
}

} // namespace

// The event number is copied along with the pointer, so it stays readable without going through
// the click.
SpectrumClick SpectrumClick::Of(OldClick& click)
{
    const ClickHeader& header = click.Header();
    return {&click, true, static_cast<float>(header.Bearing()), header.StartSample, click.Number(),
            header.EventId};
}

// Leaves allocatedFftLength_ as it is, because AllocateSpectra sets that itself.
void TPowerCorr::FreeSpectra()
{
    referenceSpectrum_.clear();
    shownSpectrum_.clear();
    seedSpectrum_.clear();
    cepstrum_.reset();
    for (ReferenceSlot& slot : slots_)
        slot.spectrum.reset();
    buffersExist_ = false;
}

void TPowerCorr::AllocateSpectra()
{
    FreeSpectra();
    const std::int16_t length = CurrentFftLength();
    // Noted before the attempt, so that after a failure EnsureSpectra does not try again, or show
    // the message again, until the FFT length changes.
    allocatedFftLength_ = length;
    // A negative length has no buffers, as memory that cannot be had.
    try {
        if (length >= 0) {
            // Half the FFT length in bins: 512 gives 256. Lengths 0 and 1 give empty buffers that
            // still count as existing.
            const std::size_t n = static_cast<std::size_t>(length / 2);
            referenceSpectrum_.assign(n, 0.0f);
            shownSpectrum_.assign(n, 0.0f);
            seedSpectrum_.assign(n, 0.0f);
            buffersExist_ = true;
        }
    } catch (const std::bad_alloc&) {
        // no buffers: said below
    }
    if (!buffersExist_) {
        // An exception at the second or third buffer leaves the earlier ones filled; they go too.
        FreeSpectra();
        plat::messageBox(handle(), "Can't allocate enough memory for \n power correlation tests", "Major crisis !",
                         plat::MB_ICONSTOP);
    }
}

bool TPowerCorr::EnsureSpectra()
{
    if (CurrentFftLength() != allocatedFftLength_)
        AllocateSpectra();
    return buffersExist_;
}

void TPowerCorr::ComputeSpectrum(OldClick* click, std::span<float> destination)
{
    if (!click) {
        plat::messageBox(handle(), "No click defined", "Error", plat::MB_ICONSTOP);
        return;
    }
    const AnalysisParams settings = g_OfflineAnalysisParams;
    // Cleared before the waveform is looked for, so that a click without one does not keep the
    // previous spectrum. Bins past the end of a shorter power spectrum also stay 0.
    std::fill(destination.begin(), destination.end(), 0.0f);
    // A click without a waveform has no spectrum: it scores 0 against anything.
    const std::vector<float>* power = click->GetPowerSpectrum(settings.window, settings.fftLength);
    if (!power)
        return;
    std::copy_n(power->begin(), std::min(power->size(), destination.size()), destination.begin());
    ZeroFilterBands(destination.data(), static_cast<int>(destination.size()), &settings);
}

void TPowerCorr::ShowClick(OldClick* click, PaintWhen when)
{
    if (!click)
        return;
    shown_ = SpectrumClick::Of(*click);
    if (EnsureSpectra()) {
        // The cepstrum is made from shownSpectrum_, so the spectrum has to be filled first.
        ComputeSpectrum(click, shownSpectrum_);
        ComputeCepstrum();
        spectrumShown_ = true;
        CompareWithReference();
    }
    Redraw(when);
    if (wigner_)
        MatlabWignerPlot(handle(), *click);
}

void TPowerCorr::AnalysisSettingsChanged()
{
    if (shown_.click)
        shown_.click->Show(true);
    else
        Redraw();
}

void TPowerCorr::ClickDeleted(const OldClick* click)
{
    if (!click)
        return;
    // AnalysisSettingsChanged calls through shown_.click, so a deleted click must not stay behind
    // in these records.
    for (SpectrumClick* kept : {&shown_, &reference_, &seed_, &compared_})
        kept->Forget(click);
    for (ReferenceSlot& slot : slots_)
        slot.click.Forget(click);
    newClick_.Forget(click);
}

void TPowerCorr::ComputeCepstrum()
{
    // Dropped even in spectrum mode, or GetCepstrum would later hand out the cepstrum of an
    // earlier click.
    cepstrum_.reset();
    if (CepstrumMode() && buffersExist_)
        cepstrum_ = CepstrumOf(shownSpectrum_);
}

// Made on demand when the pane changed to cepstrum mode after the click was shown. The pointer
// holds only until cepstrum_ is next reset; null means there is nothing to draw.
const float* TPowerCorr::GetCepstrum()
{
    if (cepstrum_)
        return cepstrum_->data();
    if (!shown_.taken || !spectrumShown_ || !buffersExist_)
        return nullptr;
    ComputeCepstrum();
    return cepstrum_ ? cepstrum_->data() : nullptr;
}

bool TPowerCorr::CepstrumMode() const
{
    return pane_ && pane_->CepstrumMode();
}
