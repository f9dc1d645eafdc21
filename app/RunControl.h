// Run control: the detection thread of the current run, and the start-up
// handshake with the acquisition (start the device, poll its status until
// it runs).
//
// Threads: GUI thread only (the detection thread only posts to the main
// window, so the GUI thread may wait for it without a time-out).
#pragma once
#include "platform/core/MessageCore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The detection thread of the current run (null while none runs) and its id.
extern std::unique_ptr<plat::Thread> g_DetectionThread;
extern plat::ThreadId g_DetectionThreadId;

// The GUI's timers on the main window.
enum RunTimer : std::uint32_t {
    TimerEffortStatus = 104,
    TimerFileLength = 553,
    TimerGpsPoll = 555,
    TimerEndRetry = 556,   // the program's end, waiting for a modal window or an operation
};

// What the start-up handshake does to the acquisition; the run control
// binds it to the acquisition thread, tests to a script.
struct AdcHandshake {
    std::function<std::uint32_t()> query;   // AdcMsgQuery
    std::function<void()> start;            // post AdcMsgStart
    std::function<void()> stop;             // post AdcMsgStop
    std::function<void(std::uint32_t)> sleep;
    // Failures the drivers have shown the user so far (none when unset).
    std::function<std::uint32_t()> failures;
    // Tells why the start failed; a box over the owner when unset.
    std::function<void(const std::string&)> tell;
};

// How the start-up handshake polls: a first pass, then (after posting start
// again) a second, as long in all as 11 and 61 polls 50 ms apart, asked
// every 2 ms so that the run begins as soon as the device runs.
struct StartPolls {
    static constexpr std::uint32_t Ms = 2;
    static constexpr int FirstPass = 11 * 25;
    static constexpr int SecondPass = 61 * 25;
};

// Polls until the acquisition runs: a first pass of StartPolls, then
// (after posting start again) a second one; a running status must be
// confirmed by a second query, else the second pass starts again. With
// postStart the device is started first and again for the second pass.
// On failure the device is told to stop, "Can't start click detection
// since ADC is in mode %d" is told, and false is given. A device that is
// idle again after its driver has shown a failure has given up and said
// why: it is told to stop and false is given at once, with no second start
// and no box of the run control's own.
bool WaitForAdcRunning(const AdcHandshake& adc, bool postStart, plat::WindowHandle owner);

// Why a run cannot start with the input and the settings as they are (the
// text CmStart tells), "" when it can: WAV input without its file, a sample
// rate the program does not analyse, a hydrophone separation that leaves
// no room for a click.
std::string DetectionStartRefusal();

// Polls every 10 ms after a stop until the acquisition is idle; false
// after 5.5 s ("Can't stop sound card" shown).
bool WaitForAdcIdle(const AdcHandshake& adc, plat::WindowHandle owner);

// Whole seconds of a number of hours, as the automatic new file counts them.
std::uint32_t RolloverMs(float hours);
