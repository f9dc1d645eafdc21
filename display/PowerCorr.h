// The power-spectrum correlation window "Power Spectrum": the power
// spectrum of the shown click drawn against a reference spectrum, with the
// scores pc (spectrum correlation), bc (bearing consistency) and their
// blend p. It keeps one reference per event colour (24 slots, a smoothed
// spectrum and bearing of the event's clicks), of which one is the current
// reference. The same object scores the off-line train identification,
// which drives it click by click (SetReference, Probability,
// TimeSinceReferenceMs, UpdateReference, SetTestClick, SetCompareClick,
// TestCorrelation). The curves are drawn by its pane, PowerGraph.
//
// Spectra hold n = N / 2 values, N being the FFT length of the offline
// analysis settings. Every entry that touches them first re-allocates them
// when N changed since the last allocation, which empties the slots. After
// a failed allocation no spectrum work is done until one succeeds.
//
// While detecting, the clicks that arrive are shown at screen rate: the
// newest of them once per frame interval (ShowNewClick), its spectrum
// computed then.
//
// Clicks are borrowed from the click list. What the window needs of a click
// later (bearing, start, number, event number) is copied when it takes the
// click, and a deleted click is forgotten (ClickDeleted), so nothing here
// reads a click that has left memory.
//
// A reference belongs to its event: when events change, a slot whose event
// no longer exists (or has no clicks left) is emptied, and a current
// reference of such an event is no longer named.
//
// At most one exists; g_PowerCorrWindow points to it while it does.
//
// Threads: GUI thread only.
#pragma once
#include "app/SonadexMDIChild.h"
#include "display/DisplayWindowParts.h"
#include "display/NewestClickShow.h"
#include "display/PaintWhen.h"
#include "model/CommandIds.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/TextLayout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {
class DrawContext;
class PaintWindow;
class PopupMenu;
}
class DisplayClientArea;
class OldClick;
class PowerGraph;

inline constexpr int kReferenceSlots = 24;

// What the window keeps of a click it takes: the click while it is in
// memory, and the values it reads of it later.
struct SpectrumClick {
    OldClick* click = nullptr;      // null once deleted
    bool taken = false;             // a click was taken (it may since have gone)
    float bearing = 0.0f;           // degrees, of the current header
    std::uint32_t start = 0;        // start sample
    std::int32_t number = 0;        // click number
    std::uint32_t eventNumber = 0;  // event number of the current header

    static SpectrumClick Of(OldClick& click);
    void Forget(const OldClick* gone)
    {
        if (click == gone)
            click = nullptr;
    }
};

// One reference slot; empty while it has no spectrum.
struct ReferenceSlot {
    std::optional<std::vector<float>> spectrum;
    SpectrumClick click;            // the founding click
    float bearing = 0.0f;
    std::uint32_t start = 0;        // of the latest click merged in
    std::uint32_t eventNumber = 0;  // of the founding click
    bool Empty() const { return !spectrum.has_value(); }
};

// The scale state of the frame and the pane.
struct PowerCorrScales {
    plat::Rect plot{};            // plot rectangle in client coordinates
    float top = 1.0f;             // vertical top (log10 in logarithmic scale)
    float bottom = 0.0f;
    double energy = 0.0;
    float verticalScale = 0.0f;   // pixels per unit
    float horizontalScale = 0.0f; // pixels per bin
};

class TPowerCorr : public TSonadexMDIChild {
public:
    TPowerCorr(plat::MdiClient& client, const std::string& title);
    ~TPowerCorr() override;

    // Refused while detecting or while a click file is open.
    bool canClose() override;

    // --- the display path ------------------------------------------------------
    // Shows a click: its spectrum, cepstrum and scores against the current
    // reference; null is ignored.
    void ShowClick(OldClick* click, PaintWhen when = PaintWhen::Now);
    // A click that just arrived while detecting: shown within a frame
    // interval unless a newer one arrives meanwhile, which is shown instead.
    void ShowNewClick(OldClick& click) { newClick_.Arrived(click); }
    // The arrived click waiting for its frame is shown now.
    void ShowWaitingClick() { newClick_.Flush(); }
    // The off-line FFT and filter settings changed: the shown click is shown
    // again (its waveform loaded as the display path does), so that its
    // spectrum follows the new settings; without one the window is redrawn.
    void AnalysisSettingsChanged();
    // The click leaves memory: every pointer to it is forgotten.
    void ClickDeleted(const OldClick* click);

    // --- references ------------------------------------------------------------
    // Founds (or founds again) the slot of the click's event colour and
    // makes it the current reference.
    void SetReference(OldClick* click);
    // SetReference when the click's colour is 1..24 and its slot is empty.
    void AddReferenceIfEmpty(OldClick* click);
    // Empties all slots; no reference is selected afterwards.
    void ClearReferences();
    // Empties all slots and founds each with the first click of its colour
    // from `first` on, newer and newer; the last slot founded is the current
    // reference. The window is redrawn once, at the end.
    void FoundReferences(OldClick* first);
    // Makes slot 1..24 the current reference; false when out of range or empty.
    bool SelectReference(int slot);
    // Merges the click into its event's slot and selects that slot.
    void UpdateReference(OldClick* click);
    // Events changed: at the window's next turn (once however often it is
    // told before) the references of events that no longer exist go.
    void FollowEventsLater();
    // The slots of events that no longer exist are emptied, and a current
    // reference of such an event is named no more.
    void ForgetGoneEvents();
    // The slot of colour code 1..24 (null when empty or out of range).
    const ReferenceSlot* Slot(int colour) const;
    // The founding click of a slot while it is in memory (null otherwise).
    const OldClick* Reference(int colour) const;

    // --- scoring ---------------------------------------------------------------
    void CompareWithReference();
    // bc and p of the shown click against the current reference; returns p.
    float Probability();
    // Milliseconds from the reference start to the shown start; negative
    // for a click before the reference.
    double TimeSinceReferenceMs() const;
    // The seed of the echo test.
    void SetTestClick(OldClick* click);
    // The click compared with the seed; its spectrum goes into the shown spectrum.
    void SetCompareClick(OldClick* click);
    // The shown spectrum against the seed's; 0 before any click was shown or seeded.
    float TestCorrelation() const;
    // SpectrumCorrelation with the amplitude gate of the off-line settings.
    static float SpectrumCorrelation(std::span<const float> a, std::span<const float> b);

    // --- spectra ---------------------------------------------------------------
    // Frees every buffer and allocates them for the current FFT length;
    // every slot is emptied. "Major crisis !" when that fails.
    void AllocateSpectra();
    // AllocateSpectra when the FFT length changed since the last allocation;
    // false while no buffers exist.
    bool EnsureSpectra();
    // The click's power spectrum with the band stops applied; zeros when the
    // click has none. "No click defined" for a null click.
    void ComputeSpectrum(OldClick* click, std::span<float> destination);
    // The cepstrum of the shown click (computed on demand in cepstrum mode); null without.
    const float* GetCepstrum();

    // --- window ----------------------------------------------------------------
    void Layout();
    void Redraw(PaintWhen when = PaintWhen::Now);
    void Paint(plat::DrawContext& dc);
    void PaintSpectrumHeader(plat::DrawContext& dc);
    void PaintCepstrumHeader(plat::DrawContext& dc);
    void WriteSpectrum();
    void ToggleWignerPlot();
    void CmLogarithmicScale();
    // The window's pop-up menu as it stands now.
    plat::PopupMenu BuildPopupMenu() const;
    // The items both pop-up menus hold: "&Logarithmic Scale", "&Clear
    // References" and "Event Id &%d" of every founded slot k as command
    // firstReferenceId - 1 + k, checked for the current reference.
    void AppendScaleAndReferenceItems(plat::PopupMenu& menu, std::uint32_t firstReferenceId) const;
    void EvRButtonDown(plat::Point at);
    void EvLButtonDblClk();
    void EvSize();

    // --- what the pane and the tests read ----------------------------------------
    int SpectrumLength() const { return static_cast<int>(shownSpectrum_.size()); }
    int AllocatedFftLength() const { return allocatedFftLength_; }
    bool BuffersExist() const { return buffersExist_; }
    std::uint32_t ReferenceEventNumber() const { return referenceEventNumber_; }
    std::span<const float> ReferenceSpectrum() const { return referenceSpectrum_; }
    std::uint32_t ReferenceStart() const { return referenceStart_; }
    std::span<const float> ShownSpectrum() const { return shownSpectrum_; }
    std::span<const float> SeedSpectrum() const { return seedSpectrum_; }
    const SpectrumClick& Shown() const { return shown_; }
    const SpectrumClick& CurrentReference() const { return reference_; }
    const SpectrumClick& Seed() const { return seed_; }
    const SpectrumClick& Compared() const { return compared_; }
    float Pc() const { return pc_; }
    float Bc() const { return bc_; }
    float P() const { return p_; }
    bool LogScale() const { return logScale_; }
    bool WignerOn() const { return wigner_; }
    bool CepstrumMode() const;
    const PowerCorrScales& Scales() const { return scales_; }
    PowerGraph& Pane() const { return *pane_; }
    plat::PaintWindow& Client() const;

private:
    void InstallCommands();
    void FreeSpectra();
    void ComputeCepstrum();
    // The click's spectrum into `spectrum` (one of the buffers, which
    // EnsureSpectra may allocate again first) and what is kept of it into
    // `kept`; false without buffers or without a click.
    bool TakeClick(OldClick* click, std::vector<float>& spectrum, SpectrumClick& kept);
    ReferenceSlot* MutableSlot(int colour);
    // The reference calls without their redraw, for the public ones and
    // for FoundReferences: each says whether it founded or selected a slot.
    bool StoreReference(OldClick* click);
    bool StoreReferenceIfEmpty(OldClick* click);
    void EmptySlots();
    bool ChooseReference(int colour);

    DisplayClientArea* client_ = nullptr;
    plat::TextMetrics metrics_{};
    std::int16_t allocatedFftLength_ = 0;
    bool buffersExist_ = false;
    std::array<ReferenceSlot, kReferenceSlots> slots_{};

    std::vector<float> referenceSpectrum_;
    SpectrumClick reference_;
    float referenceBearing_ = 0.0f;
    std::uint32_t referenceStart_ = 0;
    std::uint32_t referenceEventNumber_ = 0;

    SpectrumClick shown_;
    std::vector<float> shownSpectrum_;
    float shownBearing_ = 0.0f;
    std::uint32_t shownStart_ = 0;
    bool spectrumShown_ = false;

    SpectrumClick seed_;
    std::vector<float> seedSpectrum_;

    SpectrumClick compared_;

    float pc_ = 0.0f, bc_ = 0.0f, p_ = 0.0f;
    bool eventsChangedPosted_ = false;
    std::optional<std::vector<float>> cepstrum_;
    bool logScale_ = false;
    bool wigner_ = false;
    PowerCorrScales scales_{};
    std::unique_ptr<PowerGraph> pane_;
    // Goes before the pane.
    std::optional<DisplayWindowTies<TPowerCorr>> ties_;
    // Goes first: it shows clicks on this window.
    NewestClickShow newClick_{[this](OldClick& click) { ShowClick(&click, PaintWhen::AtFrame); }};
};

// The text file of a spectrum: one line per bin, its centre frequency in Hz
// and 2 P / N.
std::string SpectrumText(std::span<const float> spectrum, int fftLength, double sampleRate);

extern TPowerCorr* g_PowerCorrWindow;
