/*
 * Posts the detector's messages and turns the addresses they carry back into owned records on the
 * receiving side. Clicks are also counted: posting raises the count, and taking or dropping lowers
 * it. A detector held up by too many clicks sleeps in WaitForClicksTaken until that count has
 * fallen far enough or its time is up.
 */
#include "acquisition/DetectionMessages.h"

#include "model/Histo.h"
#include "model/OldClick.h"
#include "platform/core/MessageCore.h"

#include <condition_variable>
#include <mutex>

namespace {

// Posts a record the receiver will own; a dropped message deletes it (and
// runs `dropped` first, for the pending-click count).
template <class Record>
void PostOwned(plat::WindowHandle main, std::uint32_t id, plat::WParam wParam, std::unique_ptr<Record> record,
               void (*dropped)() = nullptr)
{
    Record* raw = record.release();
    plat::postMessage(main, id, wParam, reinterpret_cast<plat::LParam>(raw), [raw, dropped] {
        if (dropped)
            dropped();
        delete raw;
    });
}

template <class Record>
std::unique_ptr<Record> TakeOwned(plat::LParam lParam)
{
    return std::unique_ptr<Record>(reinterpret_cast<Record*>(lParam));
}

// The detection thread waiting for the main window to take clicks back,
// and the count at which it goes on.
struct ClicksTaken {
    std::mutex mutex;
    std::condition_variable taken;
    std::atomic<bool> waiting{false};
    int resumeAt = 0;
};

ClicksTaken& Taken()
{
    static ClicksTaken taken;
    return taken;
}

// A click has left the queue: a detector waiting for it goes on once few
// enough are left.
void ClickLeftQueue()
{
    // Lowered before waiting is read, while the waiter sets waiting before it reads the count. So
    // either this thread sees the waiter, or the waiter sees the lower count.
    const int left = --PendingClicks();
    ClicksTaken& t = Taken();
    if (!t.waiting.load())
        return;
    // The waiter holds this mutex from its check until it sleeps, so the wake-up cannot fall
    // between the two. It also guards resumeAt.
    std::lock_guard lock(t.mutex);
    if (left <= t.resumeAt)
        t.taken.notify_one();
}

} // namespace

// Defined here, where Histo is a complete type, because the unique_ptr members need that to delete
// their snapshots.
HistogramReport::HistogramReport() = default;
HistogramReport::~HistogramReport() = default;

std::atomic<int>& PendingClicks()
{
    static std::atomic<int> pending{0};
    return pending;
}

bool WaitForClicksTaken(int resumeAt, std::chrono::milliseconds most)
{
    ClicksTaken& t = Taken();
    std::unique_lock lock(t.mutex);
    t.resumeAt = resumeAt;
    t.waiting.store(true);
    // The condition is tested before sleeping and after each wake-up, so a count already low
    // enough returns at once and a stray wake-up does not end the wait.
    const bool done = t.taken.wait_for(lock, most, [&] { return PendingClicks().load() <= resumeAt; });
    t.waiting.store(false);
    return done;
}

void PostAnalysisState(plat::WindowHandle main, std::uint32_t state)
{
    plat::postMessage(main, AnalMsgState, state, 0);
}

void PostDetectorStatus(plat::WindowHandle main, std::uint32_t code, plat::LParam value)
{
    plat::postMessage(main, AnalMsgStatus, code, value);
}

void PostSectionEnd(plat::WindowHandle main, const SectionEndRecord& record)
{
    // The record is copied to the heap, as the caller's own may be gone before the message is
    // delivered.
    PostOwned(main, AnalMsgStatus, StatusSectionEnd, std::make_unique<SectionEndRecord>(record));
}

void PostStatusRecord(plat::WindowHandle main, const DetectorStatusRecord& record)
{
    PostOwned(main, AnalMsgStatus, StatusRecord, std::make_unique<DetectorStatusRecord>(record));
}

void PostHistogramReport(plat::WindowHandle main, std::unique_ptr<HistogramReport> report)
{
    PostOwned(main, AnalMsgStatus, StatusHistograms, std::move(report));
}

void PostNewClick(plat::WindowHandle main, std::unique_ptr<OldClick> click)
{
    // Counted before posting; the other way round, a quick receiver could lower the count first
    // and take it below zero.
    ++PendingClicks();
    PostOwned(main, AnalMsgNewClick, 0, std::move(click), ClickLeftQueue);
}

void PostBackgroundLevel(plat::WindowHandle main, std::uint32_t sinceSectionStart, std::int32_t level)
{
    plat::postMessage(main, AnalMsgLevel, sinceSectionStart, level);
}

std::unique_ptr<OldClick> TakeNewClick(plat::LParam lParam)
{
    // Returns before the count is touched, since a null message stands for no counted click.
    if (lParam == 0)
        return nullptr;
    ClickLeftQueue();
    return TakeOwned<OldClick>(lParam);
}

std::unique_ptr<SectionEndRecord> TakeSectionEnd(plat::LParam lParam)
{
    return TakeOwned<SectionEndRecord>(lParam);
}

std::unique_ptr<DetectorStatusRecord> TakeStatusRecord(plat::LParam lParam)
{
    return TakeOwned<DetectorStatusRecord>(lParam);
}

std::unique_ptr<HistogramReport> TakeHistogramReport(plat::LParam lParam)
{
    return TakeOwned<HistogramReport>(lParam);
}
