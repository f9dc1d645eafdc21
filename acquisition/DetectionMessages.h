// The detection protocol: what the detection thread posts to the main window
// and the records that go with it. Every record posted with an address in
// lParam is owned by the receiver once the message is delivered; a message
// that is dropped (its window gone) frees its record itself. Receivers take
// the records with the Take functions below, which hand over ownership.
//
// Threads: the detection thread posts; the main window's thread (the GUI
// thread, or a test's thread) takes. The pending-click count is atomic.
#pragma once
#include "platform/core/Message.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class Histo;
class OldClick;

// Messages to the main window, all posted.
inline constexpr std::uint32_t AnalMsgNewClick = 1225;   // lParam OldClick* (receiver owns)
inline constexpr std::uint32_t AnalMsgState = 1234;      // wParam analysis state
inline constexpr std::uint32_t AnalMsgStatus = 1235;     // wParam status code, lParam by code
inline constexpr std::uint32_t AnalMsgLevel = 1240;      // wParam frames since section start, lParam level

// Analysis states (wParam of AnalMsgState).
enum AnalysisStateValue : std::uint32_t {
    AnalysisIdle = 1,
    AnalysisRunning = 2,
    AnalysisPreparing = 8,
};

// Status codes (wParam of AnalMsgStatus).
enum DetectorStatusCode : std::uint32_t {
    StatusSectionStart = 1,     // lParam 0
    StatusSectionEnd = 2,       // lParam SectionEndRecord* (receiver owns)
    StatusHistograms = 3,       // lParam HistogramReport* (receiver owns)
    StatusBufferFull = 6,       // lParam 0
    StatusRecord = 7,           // lParam DetectorStatusRecord* (receiver owns)
    StatusLoopStart = 10,       // lParam 0
    StatusLoopEnd = 11,         // lParam 0
    StatusAdcStopped = 12,      // lParam 0
    StatusClickRate = 13,       // main window to the trigger window: clicks per second
    StatusSectionLength = 14,   // lParam frames since the section start
    StatusThresholdsChanged = 15, // trigger windows to the main window
    StatusVeto = 16,            // lParam level that started the veto, 0 at its end
    StatusBlockMaxima = 17,     // lParam low 16 bits channel 0 maximum, high 16 bits channel 1
    StatusNoData = 18,          // lParam milliseconds the detector waited for data in vain (then status 12 follows)
    StatusCrowdedClicks = 19,   // lParam CrowdedClicksParam: clicks of the run not stored one to a
                                // record, and why; posted at the run's end when there were any
};

// Why clicks were not stored one to a record (bits of status 19).
enum CrowdedReason : std::uint32_t {
    CrowdedMerged = 1,        // sounds closer than the Minimum Click Separation ran into one record
    CrowdedInterleaved = 2,   // a click's sounds interleave with a neighbour's
    CrowdedLonger = 4,        // a sound lasted longer than the Max Length
    CrowdedMissed = 8,        // a click came while the trigger was still taken up with the last
};

// The lParam of status 19: the count in the low 32 bits, the reasons above them.
inline plat::LParam CrowdedClicksParam(std::uint32_t count, std::uint32_t reasons)
{
    return static_cast<plat::LParam>(std::uint64_t{count} | (std::uint64_t{reasons} << 32));
}
inline std::uint32_t CrowdedCount(plat::LParam value) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)); }
inline std::uint32_t CrowdedReasons(plat::LParam value)
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32);
}

// End reasons of a section (SectionEndRecord::reason).
enum SectionEndReason : std::uint16_t {
    EndUserStop = 2,
    EndFileEnd = 5,
    EndNewSection = 7,
    EndBufferFull = 10,
    EndAdcStalled = 11,
    EndAdcNotRunning = 12,
};

#pragma pack(push, 1)
// lParam of status 2.
struct SectionEndRecord {
    std::uint16_t reason = 0;     // +0
    std::uint32_t length = 0;     // +2 frames from the section start to the current frame
};
static_assert(sizeof(SectionEndRecord) == 6);

// lParam of status 7.
struct DetectorStatusRecord {
    std::int32_t bufferFill = 0;  // +0 percent, after the latest block
    std::int32_t clicks = 0;      // +4 clicks of the second before the one just ended
    std::uint8_t spare8[10] = {}; // +8
};
static_assert(sizeof(DetectorStatusRecord) == 18);
#pragma pack(pop)

// lParam of status 3: one report's own histogram snapshots (one in trigger
// mode 2, two in mode 1), and the thresholds the trigger works with, which
// the main window writes into TriggerParams so that the windows, the stored
// settings and the next run show them. Each report posts a fresh record, so
// a receiver that falls behind never sees one report's snapshots twice.
struct HistogramReport {
    HistogramReport();
    ~HistogramReport();
    int count = 0;
    std::unique_ptr<Histo> histo[2];

    struct OnOff {
        std::int16_t on = 0;    // TriggerParams +24
        std::int16_t off = 0;   // TriggerParams +22
    };
    // None on the power scale with fixed thresholds: the stored ones are
    // the user's, in dB, and the trigger has nothing newer.
    std::optional<OnOff> thresholds;
    // The veto level (+55) where it follows the background.
    std::optional<std::uint16_t> vetoLevel;
    // The user's threshold changes the trigger had taken when it worked
    // these thresholds out (ThresholdEdits()).
    std::uint32_t thresholdEdits = 0;
};

// The code 17 word: the two block maxima (each at least 0) as two 16-bit halves.
inline std::int32_t BlockMaximaWord(std::int16_t max0, std::int16_t max1)
{
    const std::uint32_t word = static_cast<std::uint16_t>(max0) | (std::uint32_t{static_cast<std::uint16_t>(max1)} << 16);
    return static_cast<std::int32_t>(word);
}

// Clicks posted with AnalMsgNewClick and not yet taken (or dropped).
std::atomic<int>& PendingClicks();
// On the detection thread: waits until at most resumeAt clicks are pending
// (true), woken by the click that brings them there, or until `most` has
// passed (false).
bool WaitForClicksTaken(int resumeAt, std::chrono::milliseconds most);

// Posting, on the detection thread. None of these blocks.
void PostAnalysisState(plat::WindowHandle main, std::uint32_t state);
void PostDetectorStatus(plat::WindowHandle main, std::uint32_t code, plat::LParam value = 0);
void PostSectionEnd(plat::WindowHandle main, const SectionEndRecord& record);
void PostStatusRecord(plat::WindowHandle main, const DetectorStatusRecord& record);
void PostHistogramReport(plat::WindowHandle main, std::unique_ptr<HistogramReport> report);
void PostNewClick(plat::WindowHandle main, std::unique_ptr<OldClick> click);
void PostBackgroundLevel(plat::WindowHandle main, std::uint32_t sinceSectionStart, std::int32_t level);

// Taking a delivered record, on the receiving thread (null lParam gives null).
std::unique_ptr<OldClick> TakeNewClick(plat::LParam lParam);
std::unique_ptr<SectionEndRecord> TakeSectionEnd(plat::LParam lParam);
std::unique_ptr<DetectorStatusRecord> TakeStatusRecord(plat::LParam lParam);
std::unique_ptr<HistogramReport> TakeHistogramReport(plat::LParam lParam);
