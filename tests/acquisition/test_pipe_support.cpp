/*
 * Gives each piped-input test its own folders, message service, recording main window and
 * acquisition thread, and takes them down again. The thread announces its window in a message to
 * the main window, and that handle is where Send directs the test's messages. The main window
 * belongs to the test thread, so its messages are handled only while that thread runs them, which
 * is why the waits go through PumpUntil. The signal is computed from the frame number, so the
 * buffer's content can be checked at any position without a stored recording.
 */
#include "test_pipe_support.h"

#include "acquisition/AdcThread.h"
#include "app/MainMessages.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/ipc/IpcService.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace pipetest {

plat::LResult PipeMainWindow::handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam)
{
    // The window's own creation and destruction are left out of the record; SetUp counts on the
    // first entry being the acquisition thread's message.
    if (id == plat::WM_CREATE || id == plat::WM_DESTROY)
        return 0;
    seen.push_back({id, wParam, lParam});
    return id == MainMsgPipeSection ? 1 : 0;
}

std::size_t PipeMainWindow::Count(std::uint32_t id) const
{
    std::size_t n = 0;
    for (const Seen& s : seen)
        n += s.id == id;
    return n;
}

std::vector<std::int64_t> PipeMainWindow::Statuses() const
{
    std::vector<std::int64_t> result;
    for (const Seen& s : seen)
        if (s.id == AdcMsgStatus)
            result.push_back(s.lParam);
    return result;
}

// Each frame is 4 bytes: two channels of 16 bits, low byte first, so a sample of -2 (0xFFFE)
// becomes FE FF. first + count must stay within 32 bits, or the loop ends at once.
std::vector<std::uint8_t> SignalBytes(std::uint32_t first, std::uint32_t count)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t n = first; n < first + count; ++n)
        for (std::uint32_t c = 0; c < 2; ++c) {
            const auto sample = static_cast<std::uint16_t>(PipeSignalSample(n, c));
            bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
        }
    return bytes;
}

bool PumpUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        // Messages are run before the condition is tested, as the condition often depends on what
        // they bring.
        plat::pumpWaitingMessages();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::string AdcPipeProgram()
{
    return std::string(VELMORA_BUILD_DIR) + "/tools/adc_pipe/adc_pipe";
}

// Reads single bytes from the descriptor, past the FILE's own buffer, where poll could not see
// data already taken in. The 10 s apply to each byte anew; at a timeout, an error or the end of
// the output, the text read so far is returned.
std::string ReadLine(FILE* child)
{
    std::string line;
    pollfd fd{fileno(child), POLLIN, 0};
    while (::poll(&fd, 1, 10000) > 0) {
        char c;
        if (::read(fd.fd, &c, 1) != 1 || c == '\n')
            return line;
        line += c;
    }
    return line;
}

namespace {

void Remember(const char* name, std::string& old, bool& had)
{
    const char* value = std::getenv(name);
    had = value != nullptr;
    old = value ? value : "";
}

void Restore(const char* name, const std::string& old, bool had)
{
    if (had)
        ::setenv(name, old.c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

void PipeTest::SetUp()
{
    // Short: the sockets' paths inside must fit a socket address.
    static int run = 0;
    dir_ = fs::temp_directory_path() / ("vpipe-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
    // A folder may be left from an earlier process that had the same id.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
    fs::create_directories(dir_ / "run");
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    Remember("VELMORA_HOME", oldHome_, hadHome_);
    Remember("XDG_RUNTIME_DIR", oldRuntime_, hadRuntime_);
    ::setenv("VELMORA_HOME", (dir_ / "home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    // The service is restarted only after the environment is set, so that it runs with this test's
    // runtime folder.
    plat::stopIpc();
    ASSERT_TRUE(plat::startIpc());
    RegisterPipeMessages();
    g_PipeSettings = PipeSettings{};
    answers_ = std::make_shared<plat::ScriptedAnswers>();
    plat::installUiServices(answers_);
    main_ = std::make_unique<PipeMainWindow>();
    AdcCreateThread(main_->handle());
    ASSERT_TRUE(PumpUntil([&] { return main_->Count(AdcMsgWindow) == 1; }));
    // Valid only because the wait above has seen the message and nothing was recorded before it.
    hidden_ = static_cast<plat::WindowHandle>(main_->seen.front().lParam);
}

void PipeTest::TearDown()
{
    // The thread ends first, and what it still sent is run while the main window exists; only then
    // are the window and the service taken away.
    AdcEndThread();
    plat::pumpWaitingMessages();
    main_.reset();
    plat::installUiServices(nullptr);
    plat::stopIpc();
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    LockedStore(g_InputWaveFormat, InputWaveFormat{});
    g_PipeSettings = PipeSettings{};
    Restore("VELMORA_HOME", oldHome_, hadHome_);
    Restore("XDG_RUNTIME_DIR", oldRuntime_, hadRuntime_);
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void PipeTest::Configure(std::uint32_t deviceType, std::uint32_t rate, std::uint32_t bufferSeconds)
{
    // All three fields change under one lock, so a reader that takes it never sees half of a new
    // configuration.
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputDeviceParams.deviceType = deviceType;
    g_InputDeviceParams.bufferSeconds = bufferSeconds;
    g_InputWaveFormat.samplesPerSec = rate;
}

plat::LResult PipeTest::Send(std::uint32_t id, plat::WParam wParam, plat::LParam lParam)
{
    return plat::sendMessage(hidden_, id, wParam, lParam);
}

std::uint32_t PipeTest::QueryFrames(plat::WParam frames)
{
    Send(AdcMsgQuery, frames, reinterpret_cast<plat::LParam>(&block_));
    return block_.frameCount;
}

AdcBufferInfo PipeTest::Buffer()
{
    AdcBufferInfo info;
    Send(AdcMsgGetBuffer, 0, reinterpret_cast<plat::LParam>(&info));
    return info;
}

::testing::AssertionResult PipeTest::HoldsSignal(std::uint32_t first, std::uint32_t count)
{
    const AdcBufferInfo buffer = Buffer();
    if (!buffer.start)
        return ::testing::AssertionFailure() << "no buffer";
    const std::uint32_t frames = buffer.bytes / 4;
    const std::vector<std::uint8_t> expected = SignalBytes(first, count);
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t n = first + k;
        // The buffer is a ring: with 100 frames, frame 250 lies at place 50. count must not exceed
        // the buffer's frames, since later frames overwrite earlier ones.
        if (std::memcmp(buffer.start + std::size_t{n % frames} * 4, expected.data() + std::size_t{k} * 4, 4) != 0)
            return ::testing::AssertionFailure() << "frame " << n << " differs";
    }
    return ::testing::AssertionSuccess();
}

void PipeTest::WritePipeDat(const PipeSettings& settings, std::size_t bytes)
{
    std::ofstream out(dir_ / "home" / "PipeDat.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&settings), static_cast<std::streamsize>(bytes));
}

bool PipeTest::WaitWaiting(plat::LResult bytes)
{
    // wParam stays 0 here, which only asks; the value 1 announces the end of the data.
    return PumpUntil([&] { return Send(PipeMsgAvailBytes) == bytes; });
}

} // namespace pipetest
