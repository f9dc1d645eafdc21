// A detected or loaded click in memory: its two header copies, where its
// record lies in the click file (64-bit; 0 = not yet written), its waveform
// (loaded from the file when needed), caches of derived data (filtered
// waveform, FFTs, power spectrum), its event links and which header copies
// changed since they were written.
//
// All clicks of the open file that are in memory form the click list
// (ClickList.h), oldest to newest, with the visible sub-range of the
// bearing/time display. The list owns the clicks it holds; deleting a click
// unlinks it from wherever it is.
//
// Threads: the detection thread makes a click (NewClick::MakeOldClick) and
// hands it over with the message that carries it; from then on everything
// here is GUI-thread only. The count of live clicks is atomic.
#pragma once
#include "model/Click.h"
#include "model/FComplex.h"
#include "platform/core/BoxMessage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct AnalysisParams;
class NewClick;
class SectionPoint;
class TOfflineEvent;
class VCEvent;

// The frames each channel's spectrum is taken from: (start, end) per channel.
struct ClickRanges {
    std::array<std::int32_t, 2> start{};
    std::array<std::int32_t, 2> end{};
    bool operator==(const ClickRanges&) const = default;
};

// The complex half spectra of both channels (values L/2 .. L-1 are zero).
struct ClickFfts {
    std::array<std::vector<FComplex>, 2> channel;
};

// Bits of the modified mask.
enum ClickModified : std::uint32_t {
    ModifiedSet1 = 1,   // header set 1 changed since it was written
    ModifiedSet2 = 2,   // header set 2 changed since it was written
};

class OldClick : public Click {
public:
    // A detected click: header set 1 of the new click, the waveform (4n bytes
    // as n frames of two i16) taken over; set 1 must be written.
    OldClick(const NewClick& click, std::vector<std::int16_t> wave);
    // A click read back from the click file: empty headers (the reader copies
    // the stored one in), no waveform, nothing modified.
    static OldClick* OldClickFromFile(std::uint64_t fileOffset);
    ~OldClick();
    OldClick(const OldClick&) = delete;
    OldClick& operator=(const OldClick&) = delete;
    // Clicks live in chunks of many (OldClickPool.h); new and delete as usual.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* click) noexcept;

    // Clicks alive, in the list or not.
    static int LiveCount();

    // The list (ClickList.cpp).
    static OldClick* Oldest();
    static OldClick* Newest();
    OldClick* Newer() const { return newer_; }
    OldClick* Older() const { return older_; }
    std::uint64_t FileOffset() const { return fileOffset_; }
    void LinkAsNewest();
    static void SetVisibleRange(OldClick* first, OldClick* last);
    static OldClick* FirstForward();
    static OldClick* FirstBackward();
    static OldClick* Find(std::int32_t number, bool withinRange, OldClick* start = nullptr);
    // Writes (when new or changed) and deletes the oldest clicks up to the
    // sample. Stops at the first click that cannot be written, which stays
    // in the list with everything after it: false then. Both first write
    // what the event database waits for (WriteWaitingDatabaseRows).
    static bool FlushBefore(std::uint32_t sample);
    static void DeleteAll();
    // Before clicks leave memory: when one of them up to the sample has a
    // row the event database has not yet got (DatabaseRowWaits), the
    // database is flushed, which keeps in the click file the labels it
    // does not take and tells the user.
    static void WriteWaitingDatabaseRows(std::uint32_t sample = 0xFFFFFFFFu);
    // RewriteHeader for every click from the oldest; false when one failed,
    // with the boxes of the clicks that could not be saved.
    static plat::WithBoxes<bool> SaveAllHeaders();
    static void MarkDbEventsModified();

    // The click file (OldClickFile.cpp). Both do nothing without an open
    // click file (AppendToFile then gives false). A failed write leaves the
    // click unwritten (no offset) and modified, waiting for room, and gives
    // false.
    bool AppendToFile();
    // A click the click file could not take (a full disk, a quota, an I/O
    // error): kept in memory, and shown nowhere until it is written.
    bool WaitsForRoom() const { return waitsForRoom_; }
    // Appends the click as the newest record of section (counted, with its
    // seek-index entry). Behind a click that waits for room, or in a section
    // whose start record waits for room, it is not written but waits too,
    // so that the file keeps the records' order.
    bool StoreInSection(SectionPoint* section);
    // The clicks that wait for room: the newest ones of the list.
    static std::size_t WaitingForRoom();
    // Writes the clicks that wait for room into the file's last section
    // (the one they were detected in: no section starts while they wait),
    // oldest first, up to the first that still does not fit; how many
    // still wait.
    static std::size_t StoreWaiting();
    // True when nothing needed writing or the header was written. A changed
    // click that was never written has no place to be rewritten: false, and
    // unless it waits for room, "Trying To save an unsavable click " /
    // "Error" added to *boxes when given.
    bool RewriteHeader(plat::BoxMessages* boxes = nullptr);

    // Waveform and caches (OldClickCaches.cpp).
    const std::int16_t* GetWave();
    bool HasWave() const { return !wave_.empty(); }
    void FreeWave();
    const std::int16_t* GetFilteredWave(const AnalysisParams* settings = nullptr);
    void FreeFilteredWave();
    // The click FFT length: the smallest power of two from 16 that holds the
    // click and three times the largest hydrophone delay, at most 32768.
    int FftLength(int* log2 = nullptr) const;
    // Kept FFTs of both channels; a length of 0 or less means FftLength().
    // With ranges the window is Hanning. Null when there is no waveform.
    const ClickFfts* GetFfts(int window, int fftLength, int* lengthOut = nullptr,
                             const ClickRanges* ranges = nullptr);
    std::optional<ClickFfts> CopyFfts(int window, int fftLength, int* lengthOut = nullptr,
                                      const ClickRanges* ranges = nullptr);
    void FreeFfts();
    // Kept power spectrum (both channels summed) of fftLength / 2 bins.
    const std::vector<float>* GetPowerSpectrum(int window, int fftLength, int* lengthOut = nullptr,
                                               const ClickRanges* ranges = nullptr);
    std::optional<std::vector<float>> CopyPowerSpectrum(int window, int fftLength, int* lengthOut = nullptr,
                                                        const ClickRanges* ranges = nullptr);
    void FreePowerSpectrum();
    // Storage of the envelope, which the measures compute anew on every request.
    std::vector<std::int16_t>& EnvelopeBuffer() { return Cached().envelope; }
    void FreeBuffers();
    // Shows the click in the waveform window and, when asked, in the power
    // spectrum window; a waveform that was not in memory is released again.
    void Show(bool alsoPower);

    // Header setters; each marks the sets it changed as modified.
    void SetDelay(std::int16_t delay, float fraction, double& correlation);
    void SetAmplitude(float value);
    void SetType(std::uint8_t code);
    void SetIpi(std::int16_t samples);
    void SetFlag(std::uint16_t bits, bool on);
    void SetEcho(bool on) { SetFlag(ClickFlagEcho, on); }
    bool TestFlag(std::uint16_t bits) const;
    void SetLink(std::uint16_t value);
    void SetMark(std::uint16_t value);
    void SetEventInfo(int set, std::uint16_t eventNumber, int colour);
    void SetModified(std::uint32_t bits, bool on);
    bool IsModified(std::uint32_t bits) const { return (modified_ & bits) != 0; }
    void SetDbStatus(std::uint32_t status) { dbStatus_ = status; }
    // The event database has not yet got the click's change: its database
    // copy changed, and it has a database event or a row.
    bool DatabaseRowWaits() const;
    std::uint32_t DbStatus() const { return dbStatus_; }
    float DelayFraction() const { return delayFraction_; }

    // Events: kind 1 the click file, 2 the database, 0 the current storage.
    TOfflineEvent* GetEvent(int kind) const;
    // Nothing when the click is already in that event. A database status
    // means the link is read from the database: the status is kept and set 2
    // is not marked.
    void SetEvent(int kind, TOfflineEvent* event, std::optional<std::uint32_t> dbStatus = std::nullopt);
    void ClearEvent() { SetEvent(0, nullptr); }
    // Colour index of the click's event of the current storage, else its
    // header's, within 0..24.
    int EventType() const;

    // The on-line train of the click.
    VCEvent* Train() const { return train_; }
    void SetTrain(VCEvent* train) { train_ = train; }

private:
    OldClick();
    void MarkChosen(int set, std::uint32_t extraBits = 0);
    bool IsLinked() const;
    void Unlink();

    std::uint32_t spare_ = 0;
    VCEvent* train_ = nullptr;
    std::uint8_t spare2_ = 0;
    bool waitsForRoom_ = false;
    OldClick* older_ = nullptr;
    OldClick* newer_ = nullptr;
    std::uint64_t fileOffset_ = 0;
    std::vector<std::int16_t> wave_;
    // What is derived from the waveform and kept. Made on first use and
    // kept to the end (what it holds is freed): most clicks in memory never
    // have any, and a section may load a million clicks at once.
    struct Caches {
        // The filtered waveform and the settings generation it was made with.
        std::vector<std::int16_t> filtered;
        std::uint64_t filteredGeneration = 0;
        // The FFTs and what they were computed for (ranges included).
        ClickFfts ffts;
        int fftLength = 0;
        int fftWindow = -1;
        std::optional<ClickRanges> fftRanges;
        std::vector<float> power;
        int powerLength = 0;
        int powerWindow = -1;
        std::optional<ClickRanges> powerRanges;
        std::vector<std::int16_t> envelope;
    };
    Caches& Cached();
    std::unique_ptr<Caches> caches_;
    std::uint32_t modified_ = 0;
    std::uint32_t dbStatus_ = 0;
    TOfflineEvent* fileEvent_ = nullptr;
    TOfflineEvent* databaseEvent_ = nullptr;
    float delayFraction_ = 0.0f;
};
