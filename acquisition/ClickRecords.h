// The records the first-level trigger posts. The trigger closes each click
// as a stretch of frames of the buffer; before that stretch is posted, the
// sounds on each hydrophone's own channel in and around it are found and
// paired into clicks (ClickSounds.h), as far as the hydrophones'
// separation allows; clicks that begin within the end count (the Minimum
// Click Separation) of the first of a run of clicks are taken together. A
// stretch that holds one click's sounds whole and no other's is posted as
// the trigger closed it. On the channel difference (mode 2), where the
// images of the clicks of a dense train interleave, a stretch that holds
// more or less than that is posted as the records of the clicks it meets
// instead, each from the pre-trigger frames before its first sound to the
// post-trigger frames after its last, clear of the neighbours' sounds, each
// click once; a click the trigger passed over among close clicks or between
// two stretches is posted too. On the channels separately (mode 1) the
// stretches are posted as closed. What a record cannot keep apart is
// counted: clicks taken together within the Minimum Click Separation,
// clicks whose sounds meet another click's or whose other sound may have
// gone with another click (and the pairs before it that may each be a
// click off), sounds longer than the Max Length, sounds no click took, and
// in mode 1 the clicks that came while the trigger was still taken up with
// the last and a click whose record a later record overlaps. Each click is
// counted once.
//
// Every record keeps the file's rule: its header's start frame lies the
// pre-trigger frames after the record's first frame.
//
// Threads: the detection thread, which owns the context it works on.
#pragma once
#include "acquisition/ClickSounds.h"
#include "acquisition/DetectionContext.h"
#include "model/NewClick.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The clicks of a run that were not stored one to a record, by why.
struct CrowdedClicks {
    // Clicks closer than the Minimum Click Separation, stored several to a
    // record (in mode 1 also those a record holds part of).
    std::uint32_t merged = 0;
    // Clicks whose sounds interleave with a neighbour's.
    std::uint32_t interleaved = 0;
    // Clicks whose sound lasted longer than the Max Length.
    std::uint32_t longer = 0;
    // Clicks that came while the trigger was still taken up with the last,
    // or whose sound no click took, and that no record holds.
    std::uint32_t missed = 0;
    // The sounds of the run's clicks on each channel: no run has fewer
    // clicks than the busier channel has sounds, and no more are told.
    std::uint32_t sounds[2] = {};
    // Of those, the sounds of the clicks counted above: each is another
    // click's, so no fewer are told.
    std::uint32_t soundsCounted[2] = {};
    std::uint32_t Total() const
    {
        return std::min(std::max(merged + interleaved + longer + missed, std::max(soundsCounted[0], soundsCounted[1])),
                        std::max(sounds[0], sounds[1]));
    }
    // The CrowdedReason bits of the counts that are not 0.
    std::uint32_t Reasons() const
    {
        return (merged ? std::uint32_t{CrowdedMerged} : 0u) | (interleaved ? std::uint32_t{CrowdedInterleaved} : 0u) |
               (longer ? std::uint32_t{CrowdedLonger} : 0u) | (missed ? std::uint32_t{CrowdedMissed} : 0u);
    }
};

class ClickRecords {
public:
    explicit ClickRecords(DetectionContext& context) : ctx_(context) {}

    // At the run's set-up: the trigger mode and the separation in frames.
    void Setup(int mode, std::int32_t separation);
    // The trigger closed a click: frames [first, first + length) with
    // `mask` as its Triggers byte. `asClosed`: posted as it is, nothing
    // looked at (a click handed over as an overload begins).
    void Take(std::int64_t first, std::int32_t length, std::uint8_t mask, bool asClosed = false);
    // At a section's end: posts what the trigger passed over at the end of
    // a run of close clicks.
    void SectionEnded();
    // The records posted since the last call.
    std::uint32_t TakePosted();
    // What could not be kept apart in the run so far, and clears it.
    CrowdedClicks TakeCrowded();

private:
    // Clicks of the stretch looked at, taken together: on each channel the
    // indices [first, last] of their sounds (first -1 where that channel has
    // none), the frames of their sounds and of their sounds' cores, and how
    // many clicks they are.
    struct Found {
        int first[2] = {-1, -1};
        int last[2] = {-1, -1};
        std::int64_t from = 0, to = 0;
        std::int64_t coreFrom = 0, coreTo = 0;
        int clicks = 0;
        // Another pairing of the sounds was as likely.
        bool doubtful = false;
        // The pairs after these may be a click off (see HoldsTwo).
        bool shiftedAfter = false;
        bool Holds(int ch, std::size_t i) const
        {
            return first[ch] >= 0 && static_cast<int>(i) >= first[ch] && static_cast<int>(i) <= last[ch];
        }
        int Sounds(int ch) const { return first[ch] < 0 ? 0 : last[ch] - first[ch] + 1; }
    };

    // A stretch far from the last that plainly holds one click alone, its
    // sounds all in it and nothing about it: posted as closed, with what the
    // closer look would have noted of it (true). `margin`: the frames looked
    // at either side.
    bool PostAlone(std::int64_t first, std::int32_t length, std::uint8_t mask, std::int64_t margin);
    // The frames two sounds' onsets may lie apart and be one click's.
    std::int64_t Reach() const;
    // How long after a stretch the trigger waits for the other hydrophone's
    // sound on the difference (twice the separation) and its end count: a
    // stretch closer than that comes close after it.
    std::int64_t Wait() const;
    // Frames looked at either side of a stretch.
    std::int64_t Margin() const;
    // Finds the sounds of frames [from, to) and pairs them into clicks.
    void Look(std::int64_t from, std::int64_t to);
    Found Single(int ch, std::size_t i) const;
    // Whether one of a pair's sounds is much longer than the other: it holds
    // another click's sound that ran into it.
    bool HoldsTwo(const Found& c) const;
    // Whether the trigger has come to a sound of the clicks.
    bool Heard(const Found& c) const;
    bool Consumed(const Found& c) const;
    void Consume(const Found& c);
    // Counts what a record of the clicks cannot keep apart; `meets`: their
    // sounds meet another click's.
    void Count(const Found& c, bool meets);
    void CountCrowded(const Found& c, bool meets);
    // Notes the sounds of a click counted as not stored alone, so that it
    // is counted once.
    void MarkCounted(const Found& c);
    void MarkCounted(int ch, std::int64_t onset);
    bool Counted(int ch, std::int64_t onset) const;
    // Whether any of the click's sounds is noted as counted.
    bool Counted(const Found& c) const;
    // A sound on `ch` heard alone while `other`, on the other hydrophone,
    // went with another click: the pairs before, as far as each could be a
    // click off, are counted (once); returns how many.
    std::uint32_t CountShiftedBefore(int ch, std::int64_t other);
    // Clicks taken together with more sounds on `ch` than on the other
    // hydrophone: the first sound there within reach of one of theirs that
    // went with another click, and the pairs before it as above, are
    // counted (once); returns how many.
    std::uint32_t CountTakenPartner(const Found& c, int ch);
    // After a run of close clicks that ended at `end`, before the stretch
    // the trigger closed next at `next`: posts the clicks the trigger
    // passed over at its end (on the channels separately, counts them).
    void PostPassedOver(std::int64_t end, std::int64_t next);
    // Counts the clicks found wholly before frame `before` that came after
    // `since` while the trigger was still taken up with the last and that
    // no record holds; returns the end of the last counted (else none
    // after `since`).
    std::int64_t CountPassedOver(std::int64_t since, std::int64_t before);
    // Posts the record of found clicks, clear of the others.
    void PostFound(const Found& c);
    void Post(std::int64_t first, std::int32_t length, std::uint8_t mask);
    // Frames [first, first + count) into `into` (two samples a frame),
    // filtered first as far as the acquisition has written; frames beyond
    // that are copied as 0.
    void CopyFiltered(std::int64_t first, std::uint32_t count, std::vector<std::int16_t>& into);

    DetectionContext& ctx_;
    int mode_ = 0;
    std::int32_t separation_ = 0;
    // The frame after the last stretch taken: a stretch from there on
    // begins after quiet.
    std::int64_t lastEnd_ = 0;
    // The last stretch came close after the one before.
    bool close_ = false;
    // Each channel's noise, as last found where the frames looked at were
    // mostly noise.
    double noise_[2] = {};
    // The end of the last sound longer than a record, stored as the trigger
    // cut it.
    std::int64_t longUntil_ = 0;
    // The onsets of the sounds of the last pair posted or counted.
    std::int64_t lastPair_[2] = {};
    // The pairs from the last posted on may be a click off.
    bool shifted_ = false;
    // On each channel, the frame before which every sound's click has been
    // posted or counted.
    std::int64_t consumed_[2] = {};
    // On each channel, the onsets of the last sounds whose clicks were
    // counted (at most MostCounted).
    static constexpr std::size_t MostCounted = 32;
    std::vector<std::int64_t> counted_[2];
    // The onsets of the sounds of the last clicks posted that each
    // hydrophone heard once (at most MostCounted).
    struct PairOnsets {
        std::int64_t onset[2];
    };
    std::vector<PairOnsets> pairs_;
    std::vector<Sound> sounds_[2], free_[2];
    std::vector<Found> found_;
    std::vector<std::int16_t> frames_, copy_;
    NewClick click_;
    std::uint32_t posted_ = 0;
    CrowdedClicks crowded_;
};
