#include "platform/audio/WaveStream.h"

#include "platform/audio/AlsaQuiet.h"
#include "platform/audio/WaveMessages.h"
#include "platform/core/MessageCore.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plat {
namespace {

constexpr std::uint32_t kFrameBytes = 4;        // two channels of 16 bits
constexpr unsigned kChannels = 2;
constexpr unsigned kLatencyUs = 100000;         // ALSA's own buffer: a tenth of a second
constexpr int kTransferWaitMs = 100;            // longest wait for the PCM before looking again
constexpr int kPlayoutWaitMs = 10;              // how often the play-out of written frames is checked

std::atomic<WParam> g_nextHandle{1};

struct DirectionTraits {
    snd_pcm_stream_t stream;
    std::uint32_t openMessage, doneMessage, closeMessage;
};

DirectionTraits traitsOf(AudioDirection direction)
{
    return direction == AudioDirection::Input
               ? DirectionTraits{SND_PCM_STREAM_CAPTURE, MM_WIM_OPEN, MM_WIM_DATA, MM_WIM_CLOSE}
               : DirectionTraits{SND_PCM_STREAM_PLAYBACK, MM_WOM_OPEN, MM_WOM_DONE, MM_WOM_CLOSE};
}

// A queued buffer as the device thread sees it.
struct Entry {
    WaveBuffer* buffer = nullptr;
    std::uint8_t* data = nullptr;
    std::uint64_t frames = 0;     // whole frames that fit
    std::uint64_t done = 0;       // frames recorded into it, or handed to ALSA from it
    std::uint64_t endFrame = 0;   // playback: frames handed to ALSA once its last frame was
};

// What the device thread does next.
enum class Step { Idle, Transfer, PlayOut };

struct Next {
    Step step = Step::Idle;
    Entry* entry = nullptr;
};

enum Request : unsigned { kStart = 1, kStop = 2, kReset = 4, kQuit = 8 };

// The pieces of an open that have to be undone when a later piece fails.
struct PcmHandle {
    snd_pcm_t* pcm = nullptr;
    ~PcmHandle() { if (pcm) snd_pcm_close(pcm); }
};

// A failed open, noted for the user's text with the device and, when ALSA
// gave one, ALSA's own reason.
WaveError openFailed(WaveError error, const std::string& device, int alsaError = 0)
{
    std::string detail = device;
    if (alsaError != 0)
        detail += std::string(" (ALSA: ") + snd_strerror(alsaError) + ")";
    noteWaveOpen(error, detail);
    return error;
}

std::string quoted(const std::string& name) { return '"' + name + '"'; }

} // namespace

struct WaveStream::Impl {
    AudioDirection direction = AudioDirection::Input;
    DirectionTraits traits{};
    snd_pcm_t* pcm = nullptr;
    snd_pcm_uframes_t chunkFrames = 1;   // most frames moved by one read or write: ALSA's period
    int wakeFd = -1;
    WindowHandle window = 0;
    WParam handle = 0;
    std::thread thread;

    // Everything below `mutex` is shared with the device thread.
    mutable std::mutex mutex;
    std::condition_variable answered;
    std::deque<Entry> entries;
    unsigned requests = 0;
    std::uint64_t asked = 0;
    std::uint64_t answeredUpTo = 0;
    bool capturing = false;
    bool failed = false;          // the PCM gave an error it cannot recover from
    std::uint64_t written = 0;    // playback: frames handed to ALSA
    std::atomic<std::uint64_t> position{0};

    bool playback() const { return direction == AudioDirection::Output; }

    void run();
    void ask(unsigned request);
    void wake();
    void drainWake();
    void handleRequestsLocked(unsigned todo);
    Next nextLocked();
    void wait(std::vector<pollfd>& fds, Step step);
    void transfer(Entry& entry);
    void recover(int error);
    void notePlayed();
    void completeFrontLocked();
    void advancePositionLocked(std::uint64_t frames);
};

// ---- device thread ----------------------------------------------------------

void WaveStream::Impl::run()
{
    const int pcmFds = std::max(0, snd_pcm_poll_descriptors_count(pcm));
    std::vector<pollfd> fds(1 + static_cast<std::size_t>(pcmFds));
    fds[0] = pollfd{wakeFd, POLLIN, 0};
    if (pcmFds > 0)
        snd_pcm_poll_descriptors(pcm, &fds[1], static_cast<unsigned>(pcmFds));

    for (;;) {
        Next next;
        {
            std::lock_guard lock(mutex);
            if (requests) {
                const unsigned todo = std::exchange(requests, 0u);
                handleRequestsLocked(todo);
                answeredUpTo = asked;
                answered.notify_all();
                if (todo & kQuit)
                    return;
            }
            next = nextLocked();
        }
        wait(fds, next.step);
        if (next.step == Step::Transfer)
            transfer(*next.entry);
        if (playback() && next.step != Step::Idle)
            notePlayed();
    }
}

void WaveStream::Impl::handleRequestsLocked(unsigned todo)
{
    if (todo & (kReset | kQuit | kStop)) {
        if (playback() || capturing) {
            snd_pcm_drop(pcm);
            snd_pcm_prepare(pcm);
        }
        capturing = false;
        failed = false;
        // Frames handed to ALSA but not played are gone.
        written = position.load(std::memory_order_relaxed);
    }
    if (todo & (kReset | kQuit)) {
        while (!entries.empty())
            completeFrontLocked();
    } else if ((todo & kStop) && !entries.empty() && entries.front().done > 0) {
        completeFrontLocked();
    }
    if ((todo & kStart) && !playback() && !capturing) {
        if (snd_pcm_state(pcm) != SND_PCM_STATE_PREPARED)
            snd_pcm_prepare(pcm);
        capturing = snd_pcm_start(pcm) == 0;
        failed = !capturing;
    }
}

Next WaveStream::Impl::nextLocked()
{
    if (failed || entries.empty())
        return {};
    if (!playback())
        return capturing ? Next{Step::Transfer, &entries.front()} : Next{};
    for (Entry& entry : entries)
        if (entry.done < entry.frames)
            return {Step::Transfer, &entry};
    return {Step::PlayOut, nullptr};
}

void WaveStream::Impl::wait(std::vector<pollfd>& fds, Step step)
{
    for (pollfd& fd : fds)
        fd.revents = 0;
    switch (step) {
    case Step::Idle:
        poll(fds.data(), 1, -1);
        break;
    case Step::PlayOut:
        // Nothing more to write: make sure what was written plays, then look
        // again shortly (the PCM is always writable now, so it cannot be waited on).
        if (snd_pcm_sframes_t delay = 0;
            snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && snd_pcm_delay(pcm, &delay) == 0 && delay > 0)
            snd_pcm_start(pcm);
        poll(fds.data(), 1, kPlayoutWaitMs);
        break;
    case Step::Transfer:
        poll(fds.data(), static_cast<nfds_t>(fds.size()), kTransferWaitMs);
        break;
    }
    if (fds[0].revents & POLLIN)
        drainWake();
}

void WaveStream::Impl::transfer(Entry& entry)
{
    // The entry stays queued while this runs: only this thread removes entries.
    std::uint8_t* at = entry.data + entry.done * kFrameBytes;
    // At most one period per call: the caller's buffers are larger than
    // ALSA's own, and some plugins (the file plugin's input among them) fill
    // a longer transfer with silence instead of moving part of it.
    const auto frames = std::min(static_cast<snd_pcm_uframes_t>(entry.frames - entry.done), chunkFrames);
    const snd_pcm_sframes_t moved = playback() ? snd_pcm_writei(pcm, at, frames) : snd_pcm_readi(pcm, at, frames);
    if (moved == -EAGAIN)
        return;
    if (moved < 0) {
        recover(static_cast<int>(moved));
        return;
    }
    std::lock_guard lock(mutex);
    entry.done += static_cast<std::uint64_t>(moved);
    if (playback()) {
        written += static_cast<std::uint64_t>(moved);
        if (entry.done == entry.frames)
            entry.endFrame = written;
        return;
    }
    advancePositionLocked(static_cast<std::uint64_t>(moved));
    if (entry.done == entry.frames)
        completeFrontLocked();
}

void WaveStream::Impl::recover(int error)
{
    // Over- and under-runs and a suspend are recovered; anything else (the
    // device went away) stops the transfers until a reset.
    bool ok = snd_pcm_recover(pcm, error, 1) == 0;
    if (ok && !playback())
        ok = snd_pcm_start(pcm) == 0;
    if (!ok) {
        std::lock_guard lock(mutex);
        failed = true;
    }
}

void WaveStream::Impl::notePlayed()
{
    // Played = handed to ALSA minus what is still waiting in its buffer.
    snd_pcm_sframes_t delay = 0;
    const snd_pcm_state_t state = snd_pcm_state(pcm);
    const bool buffered = state == SND_PCM_STATE_RUNNING || state == SND_PCM_STATE_PREPARED ||
                          state == SND_PCM_STATE_DRAINING;
    if (!buffered || snd_pcm_delay(pcm, &delay) < 0 || delay < 0)
        delay = 0;
    std::lock_guard lock(mutex);
    const std::uint64_t played = written - std::min<std::uint64_t>(written, static_cast<std::uint64_t>(delay));
    const std::uint64_t now = position.load(std::memory_order_relaxed);
    if (played > now)
        advancePositionLocked(played - now);
    while (!entries.empty() && entries.front().done == entries.front().frames &&
           entries.front().endFrame <= position.load(std::memory_order_relaxed))
        completeFrontLocked();
}

void WaveStream::Impl::advancePositionLocked(std::uint64_t frames)
{
    // Release: the frames below the position are in the caller's memory.
    position.store(position.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

void WaveStream::Impl::completeFrontLocked()
{
    const Entry entry = entries.front();
    entries.pop_front();
    entry.buffer->bytesRecorded = static_cast<std::uint32_t>(entry.done * kFrameBytes);
    postMessage(window, traits.doneMessage, handle, reinterpret_cast<LParam>(entry.buffer));
}

// ---- calling thread ---------------------------------------------------------

void WaveStream::Impl::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
}

void WaveStream::Impl::drainWake()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(wakeFd, &count, sizeof count);
}

void WaveStream::Impl::ask(unsigned request)
{
    std::unique_lock lock(mutex);
    requests |= request;
    const std::uint64_t ticket = ++asked;
    wake();
    answered.wait(lock, [&] { return answeredUpTo >= ticket; });
}

WaveError WaveStream::open(AudioDirection direction, std::int32_t device, std::uint32_t sampleRate,
                           WindowHandle window, std::unique_ptr<WaveStream>& opened)
{
    opened.reset();
    if (sampleRate == 0)
        return openFailed(WaveError::InvalidParameter, "a sample rate of 0 Hz");
    const std::uint32_t number = device == -1 ? 0u : static_cast<std::uint32_t>(device);
    const AudioDevices devices = AudioDevices::scan();
    const AudioDevice* found = device < -1 ? nullptr : devices.find(direction, number);
    if (!found) {
        const std::string kind = direction == AudioDirection::Input ? "input" : "output";
        return openFailed(WaveError::BadDevice, kind + " device number " + std::to_string(device) +
                                                    " (the machine lists " + std::to_string(devices.count(direction)) + ")");
    }

    quietAlsa();
    const DirectionTraits traits = traitsOf(direction);
    const std::string name = quoted(found->name);
    PcmHandle pcm;
    if (const int error = snd_pcm_open(&pcm.pcm, found->name.c_str(), traits.stream, SND_PCM_NONBLOCK); error < 0) {
        // An invalid argument here is a device whose definition names no
        // usable hardware (a card that is not there).
        pcm.pcm = nullptr;
        return openFailed(error == -EINVAL ? WaveError::BadDevice : waveErrorFromErrno(error), name, error);
    }
    if (const int error = snd_pcm_set_params(pcm.pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                             kChannels, sampleRate, 0, kLatencyUs);
        error < 0)
        return openFailed(error == -EINVAL ? WaveError::BadFormat : waveErrorFromErrno(error),
                          name + " at " + std::to_string(sampleRate) + " Hz", error);
    snd_pcm_uframes_t bufferFrames = 0, periodFrames = 0;
    if (const int error = snd_pcm_get_params(pcm.pcm, &bufferFrames, &periodFrames); error < 0)
        return openFailed(waveErrorFromErrno(error), name, error);
    const int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0) {
        const int error = errno;
        return openFailed(waveErrorFromErrno(error), name, -error);
    }
    noteWaveOpen(WaveError::None);

    auto impl = std::make_unique<Impl>();
    impl->direction = direction;
    impl->traits = traits;
    impl->pcm = std::exchange(pcm.pcm, nullptr);
    impl->chunkFrames = std::max<snd_pcm_uframes_t>(1, periodFrames ? periodFrames : bufferFrames);
    impl->wakeFd = wakeFd;
    impl->window = window;
    impl->handle = g_nextHandle.fetch_add(1);
    postMessage(window, traits.openMessage, impl->handle, 0);
    Impl* running = impl.get();
    impl->thread = std::thread([running] { running->run(); });
    opened.reset(new WaveStream(std::move(impl)));
    return WaveError::None;
}

WaveStream::WaveStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WaveStream::~WaveStream()
{
    impl_->ask(kQuit);
    impl_->thread.join();
    snd_pcm_close(impl_->pcm);
    ::close(impl_->wakeFd);
    postMessage(impl_->window, impl_->traits.closeMessage, impl_->handle, 0);
}

WaveError WaveStream::queue(WaveBuffer& buffer)
{
    if (!buffer.data || buffer.length < kFrameBytes)
        return WaveError::InvalidParameter;
    {
        std::lock_guard lock(impl_->mutex);
        for (const Entry& entry : impl_->entries)
            if (entry.buffer == &buffer)
                return WaveError::StillQueued;
        buffer.bytesRecorded = 0;
        impl_->entries.push_back(Entry{&buffer, buffer.data, buffer.length / kFrameBytes});
    }
    impl_->wake();
    return WaveError::None;
}

void WaveStream::start() { impl_->ask(kStart); }
void WaveStream::stop() { impl_->ask(kStop); }
void WaveStream::reset() { impl_->ask(kReset); }

std::uint64_t WaveStream::position() const
{
    return impl_->position.load(std::memory_order_acquire);
}

std::size_t WaveStream::queued() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->entries.size();
}

WParam WaveStream::handle() const { return impl_->handle; }

} // namespace plat
