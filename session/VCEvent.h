// A click train followed on line while detection runs: a run of clicks from
// one animal at a steady bearing with a steady inter-click interval. It
// begins with the 82-byte record that goes out to the logging program
// (VCEventBase: start, duration, click count, type, code, means, first and
// last bearing and interval, state, ticks, event number), followed by the
// list links and running sums that stay in the program.
//
// A train is made from a pair of clicks, grows click by click at its end
// (and, right after it is made, at its start), is classified as a sperm
// whale train (type 1) or an other-species train (type 2) once its mean
// interval and click count qualify, and is ended when no click joins it
// for a while. State: 1 open, 2 classified, 3 ended; an ended train takes
// no clicks but stays in the list until DeleteAll.
//
// Every train is in one list, oldest first; a new train goes at the end.
// The list owns the trains. Clicks know their train only by the code and
// event number in their headers, and each labelled click is in the
// click-file event of that number, as loading the file again makes it.
// Event numbers count from 1 for the whole run of the program and are never
// reset; the count passes over numbers that clicks or events of the click
// file have already.
//
// Amplitude and interval ratios that are not finite and positive (a click
// or a reference of zero amplitude, a zero interval on the logarithmic
// axis) fail their test; a maximum amplitude ratio of 0 or less switches
// the amplitude test off, as the off-line identification does.
//
// Threads: GUI thread only; the list and the counter have no lock.
#pragma once
#include "session/VCEventBase.h"

#include <cstdint>

class OldClick;

class VCEvent : public VCEventBase {
public:
    // A train of the earlier click e and the later click l with the code,
    // linked at the end of the list. The clicks' headers are not touched.
    VCEvent(OldClick& e, OldClick& l, std::int16_t code);
    // Unlinks the train.
    ~VCEvent();
    VCEvent(const VCEvent&) = delete;
    VCEvent& operator=(const VCEvent&) = delete;

    static VCEvent* Head() { return head_; }
    static VCEvent* Tail() { return tail_; }
    static void DeleteAll();
    // Event numbers handed out so far in this run.
    static std::int32_t Counter() { return counter_; }

    VCEvent* GetNext() const { return next_; }
    VCEvent* GetPrevious() const { return prev_; }

    // Appends a newer click at the end (prepends an older one at the start)
    // when its bearing, interval and amplitude match the train's end.
    bool TryAppend(OldClick& k);
    bool TryPrepend(OldClick& k);
    // The interval test against a reference interval, both in seconds.
    static bool IciMatches(float ici, float reference);
    // Adds the click without tests. Append labels the click with the code
    // and event number (a new click, not yet written); Prepend labels it and
    // marks its stored header for rewriting.
    void Append(OldClick& k, float ici);
    void Prepend(OldClick& k, float ici);
    // True only when this call classifies the train.
    bool Classify();
    void End() { state = 3; }
    bool IsEnded() const { return state == 3; }

    std::uint32_t FirstSample() const { return firstSample_; }
    std::uint32_t LastSample() const { return lastSample_; }

private:
    // The next event number of the count that is free (see above).
    static std::int32_t NextEventNumber();
    bool Matches(OldClick& k, float ici, float bearing, float reference, float amplitude) const;
    // The running sums and means of a click added at either end.
    void AddClick(float ici, float bearing, float amplitude);

    static inline VCEvent* head_ = nullptr;
    static inline VCEvent* tail_ = nullptr;
    static inline std::int32_t counter_ = 0;

    VCEvent* next_ = nullptr;
    VCEvent* prev_ = nullptr;
    std::uint32_t firstSample_ = 0;
    std::uint32_t lastSample_ = 0;
    std::int32_t nIci_ = 0;
    std::int32_t nBearing_ = 0;
    float iciSum_ = 0.0f;
    float bearingSum_ = 0.0f;
    float lastAmplitude_ = 0.0f;
    float firstAmplitude_ = 0.0f;
    float amplitudeSum_ = 0.0f;
    std::int32_t nAmplitude_ = 0;
};

// Labels the click with a train's number and code (its header set 1) and
// puts it into the click-file event of that number. A click written to the
// click file already is marked for rewriting; a new one is not (it is
// stored whole when it is written).
void LabelWithTrain(OldClick& click, std::int32_t number, int code, bool written);

// The bearing (degrees) and the amplitude (the two channel peaks summed) of
// a click as the trains compare them, from its current header set.
float TrainBearing(const OldClick& click);
float TrainAmplitude(const OldClick& click);
// The interval in seconds between two start samples, later - earlier taken
// as an unsigned 32-bit distance, at the input sample rate.
float TrainInterval(std::uint32_t earlier, std::uint32_t later);
