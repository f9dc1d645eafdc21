// adc_pipe: stands in for the pipe program. It serves the pipe
// "\\.\pipe\VelmoraPipe", offers its window "ADC Pipe" to other processes and
// writes a known signal (PipeSignal.h) into the pipe.
//
//   adc_pipe [--frames N] [--piece BYTES] [--pause-ms MS] [--lifetime-ms MS]
//            [--drive RATE [--timer 0|1] [--channels N]]
//
// Commanded (default): PipeMsgPipeCommand (3, 4) makes it take the reader
// that opens the pipe and write N frames in pieces of BYTES bytes (MS
// between pieces), then print "delivered N"; (4, 4) drops the reader and
// prints "stopped". It ends on WM_CLOSE or after its lifetime.
//
// Driving (--drive): it runs one run of its own through the acquisition's
// hidden window ("VelmoraADCWndClass"): PipeMsgGetIpDevice, then
// PipeMsgSampleSettings with the rate and the given channel count, then
// PipeMsgStartRun with the timer flag, PipeMsgStartSection, the frames,
// PipeMsgAvailBytes with the end flag, PipeMsgAvailBytes until the pipe is
// drained, and PipeMsgStopSection; it prints each answer and ends.
#include "acquisition/PipeMessages.h"
#include "platform/core/MessageCore.h"
#include "platform/ipc/IpcService.h"
#include "platform/ipc/NamedPipe.h"
#include "platform/ipc/RemoteAccess.h"
#include "platform/ipc/RemoteWindow.h"
#include "tools/adc_pipe/PipeSignal.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Options {
    std::uint32_t frames = 24000;
    std::uint32_t piece = 4096;
    std::uint32_t pauseMs = 0;
    std::uint32_t lifetimeMs = 60000;
    std::uint32_t driveRate = 0;   // 0: commanded
    std::uint32_t timerFlag = 1;
    std::uint32_t channels = 2;
};

constexpr std::uint32_t kLifetimeTimer = 1;

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Bytes [at, at + count) of the signal's byte stream, made as they are
// written, so that long runs start at once and need no memory of their own.
void SignalBytes(std::uint64_t at, std::size_t count, std::vector<std::uint8_t>& out)
{
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t byte = at + i;
        const auto frame = static_cast<std::uint32_t>(byte / 4);
        const auto channel = static_cast<std::uint32_t>(byte / 2 % 2);
        const auto sample = static_cast<std::uint16_t>(PipeSignalSample(frame, channel));
        out[i] = static_cast<std::uint8_t>(byte % 2 == 0 ? sample & 0xFF : sample >> 8);
    }
}

// Writes the signal to the reader in pieces; false when the reader went or
// took nothing for a minute (a detector many times slower than the data, on
// a loaded machine, reads a piece only every few seconds).
bool WriteSignal(plat::NamedPipeServer& pipe, const Options& options, const std::atomic<bool>& stop)
{
    const std::uint64_t total = std::uint64_t{options.frames} * 4;
    const std::size_t piece = options.piece ? options.piece : 65536;
    std::vector<std::uint8_t> bytes;
    for (std::uint64_t at = 0; at < total && !stop; at += piece) {
        SignalBytes(at, static_cast<std::size_t>(std::min<std::uint64_t>(piece, total - at)), bytes);
        if (!pipe.write(bytes.data(), bytes.size(), plat::Deadline(60s)))
            return false;
        if (options.pauseMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(options.pauseMs));
    }
    return true;
}

class AdcPipeWindow : public plat::MessageWindow {
public:
    AdcPipeWindow(plat::NamedPipeServer& pipe, const Options& options) : pipe_(pipe), options_(options) {}
    ~AdcPipeWindow() override { StopDelivery(); }

    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == plat::WM_CLOSE || (id == plat::WM_TIMER && wParam == kLifetimeTimer)) {
            plat::postQuitMessage(0);
            return 0;
        }
        if (id == PipeMsgPipeCommand && lParam == PipeCommandParam) {
            if (wParam == PipeCommandStart)
                StartDelivery();
            else if (wParam == PipeCommandStop) {
                StopDelivery();
                Say("stopped");
            }
            return 1;
        }
        return 0;
    }

private:
    void StartDelivery()
    {
        StopDelivery();
        stop_ = false;
        // The reader opens the pipe once this command has been answered.
        delivery_ = std::thread([this] {
            if (!pipe_.waitForReader(plat::Deadline(5s))) {
                Say("no reader");
                return;
            }
            if (WriteSignal(pipe_, options_, stop_))
                Say("delivered " + std::to_string(options_.frames));
        });
    }
    void StopDelivery()
    {
        stop_ = true;
        if (delivery_.joinable())
            delivery_.join();
        pipe_.dropReader();
    }

    plat::NamedPipeServer& pipe_;
    const Options& options_;
    std::atomic<bool> stop_{false};
    std::thread delivery_;
};

// One run driven by this program; the process's exit code.
int Drive(plat::NamedPipeServer& pipe, plat::WindowHandle own, const Options& options)
{
    const auto acquisition = plat::findWindowAnyProcess("VelmoraADCWndClass", "");
    if (!acquisition) {
        Say("no acquisition window");
        return 1;
    }
    const auto send = [&](std::uint32_t id, plat::WParam wParam, plat::LParam lParam) {
        return plat::sendRemote(*acquisition, id, wParam, lParam, 20s).value_or(-2);
    };
    Say("device " + std::to_string(send(PipeMsgGetIpDevice, own, options.driveRate)));
    Say("settings " + std::to_string(send(PipeMsgSampleSettings, options.driveRate, options.channels)));
    send(PipeMsgStartRun, options.timerFlag, 0);
    Say("status " + std::to_string(send(PipeMsgGetADCStatus, 0, 0)));
    if (!pipe.waitForReader(plat::Deadline(5s))) {
        Say("no reader");
        return 1;
    }
    // The section starts now: an OLE automation date (days since 1899-12-30).
    const double days = 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &days, sizeof bits);
    Say("section " + std::to_string(send(PipeMsgStartSection, static_cast<plat::WParam>(bits & 0xFFFFFFFFu),
                                         static_cast<plat::LParam>(bits >> 32))));
    const std::atomic<bool> never{false};
    if (WriteSignal(pipe, options, never))
        Say("delivered " + std::to_string(options.frames));
    send(PipeMsgAvailBytes, 1, 0);
    // The rest is read once the end is announced: wait until it has gone.
    for (int i = 0; i < 500 && send(PipeMsgAvailBytes, 0, 0) > 0; ++i)
        std::this_thread::sleep_for(20ms);
    send(PipeMsgStopSection, 0, 0);
    Say("stopped " + std::to_string(send(PipeMsgGetADCStatus, 0, 0)));
    return 0;
}

Options ReadOptions(int argc, char** argv)
{
    Options options;
    const struct {
        const char* name;
        std::uint32_t Options::*field;
    } table[] = {
        {"--frames", &Options::frames}, {"--piece", &Options::piece}, {"--pause-ms", &Options::pauseMs},
        {"--lifetime-ms", &Options::lifetimeMs}, {"--drive", &Options::driveRate}, {"--timer", &Options::timerFlag},
        {"--channels", &Options::channels},
    };
    for (int i = 1; i + 1 < argc; i += 2)
        for (const auto& entry : table)
            if (std::strcmp(argv[i], entry.name) == 0)
                options.*entry.field = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    RegisterPipeMessages();
    plat::acceptFromOtherProcesses(plat::WM_CLOSE);
    plat::NamedPipeServer pipe;
    if (!plat::startIpc() || !pipe.create(PipeName)) {
        Say("cannot serve");
        return 1;
    }
    AdcPipeWindow window(pipe, options);
    window.create("ADC Pipe", "AdcPipeClass");
    Say("ready " + std::to_string(::getpid()) + " " + std::to_string(window.handle()));
    int code = 0;
    if (options.driveRate) {
        code = Drive(pipe, window.handle(), options);
    } else {
        plat::setTimer(window.handle(), kLifetimeTimer, options.lifetimeMs);
        code = plat::runMessageLoop();
    }
    window.destroy();
    pipe.close();
    plat::stopIpc();
    return code;
}
