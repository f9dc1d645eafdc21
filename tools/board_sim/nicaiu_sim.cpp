// A simulated NI-DAQmx library (libnicaiu.so) for the tests: devices
// "Dev<n>" with a product type, tasks with analog input channels, and a
// started task that delivers the known signal (BoardSignal.h) as
// interleaved 16-bit frames at the rate of its sample clock, as time passes
// on the clock.
//
// Environment:
//   BOARD_SIM_MX_DEVICES  product types by device number, "1=PCI-6251;3="
//                         (device 1 a PCI-6251); other numbers are no device,
//                         and one without a product type does not answer that
//                         question
//   BOARD_SIM_MX_RANGES   the highest voltages a range may have, "10,5,0.5"
//                         (any when unset)
//   BOARD_SIM_MX_SHORT    the most frames one read delivers
//   BOARD_SIM_FAIL        a function that fails, with error -200077
// Built without DAQmxCfgSampClkTiming and DAQmxReadRaw (BOARD_SIM_LACKING).
#include "SimSupport.h"
#include "acquisition/BoardFunctions.h"
#include "tools/board_sim/BoardSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

using namespace boardsim;

namespace {

constexpr std::int32_t BadValue = -200077;
constexpr std::int32_t BadTask = -200088;
constexpr std::int32_t NoDevice = -200220;
constexpr std::int32_t NotRunning = -200983;

// The handle a caller holds is the address of one of these. A task needs a channel and a rate, in
// either order, before it can start.
struct Task {
    std::string name;
    bool hasChannel = false;
    // Turns false at the first refused limit and stays so for the life of the task;
    // DAQmxReadAnalogScalarF64 then refuses to read.
    bool rangeAccepted = true;
    double rate = 0;
    bool running = false;
    std::uint64_t startMs = 0;
    // Frames handed out since the last start, which is also the signal frame the next read begins
    // with.
    std::uint64_t framesRead = 0;
};

// Guards g_tasks and the fields of every task in it. Find, Check and Available expect the caller
// to hold it, as the mutex is not recursive.
std::mutex g_mutex;
std::set<Task*> g_tasks;

std::map<int, std::string> Devices()
{
    auto devices = EnvTable("BOARD_SIM_MX_DEVICES");
    // The default applies only when the variable is unset; one set to an empty text means no
    // devices at all.
    if (!Env("BOARD_SIM_MX_DEVICES"))
        devices[1] = "PCI-6251";
    return devices;
}

// The device number of "Dev<n>" or "Dev<n>/ai..." when it exists.
std::optional<int> DeviceOf(const char* name)
{
    if (!name || std::strncmp(name, "Dev", 3) != 0)
        return std::nullopt;
    // atoi stops at the first character that is no digit, so "Dev1/ai0" gives 1. A name without
    // digits gives 0, which counts only if the table lists a device 0.
    const int number = std::atoi(name + 3);
    if (!Devices().count(number))
        return std::nullopt;
    return number;
}

bool RangeAccepted(double volts)
{
    const std::optional<std::string> ranges = Env("BOARD_SIM_MX_RANGES");
    if (!ranges)
        return true;
    std::istringstream list(*ranges);
    std::string range;
    // Compares magnitudes, so one entry serves both ends of a range: with "10,5,0.5", -5 and 5 are
    // accepted and 2 is refused. The tolerance absorbs rounding in the caller's arithmetic.
    while (std::getline(list, range, ','))
        if (std::fabs(std::strtod(range.c_str(), nullptr) - std::fabs(volts)) < 1e-9)
            return true;
    return false;
}

Task* Find(boardlib::DaqmxTask task)
{
    auto* t = static_cast<Task*>(task);
    // The address is looked up before anything is read through it, so a null handle or one not in
    // the set gives null instead of a bad access.
    return g_tasks.count(t) ? t : nullptr;
}

std::uint64_t Available(const Task& task)
{
    if (!task.running)
        return 0;
    // At 1000 frames per second, 250 ms after the start 250 frames exist; with 100 read, 150 are
    // left. The min keeps the unsigned difference from wrapping when more was read than the
    // formula now yields, as after the rate was lowered during a run.
    const auto produced = static_cast<std::uint64_t>(static_cast<double>(NowMs() - task.startMs) * task.rate / 1000.0);
    return produced - std::min(produced, task.framesRead);
}

// The common checks of a call on a task: the task exists, the function does not fail.
std::int32_t Check(boardlib::DaqmxTask task, const char* function, Task*& found)
{
    // Counted before the checks, so refused calls show up in board_sim_calls too.
    Called(function);
    found = Find(task);
    if (!found)
        return BadTask;
    return Fails(function) ? BadValue : 0;
}

// A limit of a channel's range: refused unless the device has such a range.
std::int32_t SetRange(boardlib::DaqmxTask task, const char* function, double volts)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, function, t))
        return error;
    // Each limit is judged alone, with no check of low against high. A failure forced through
    // BOARD_SIM_FAIL has returned above and leaves rangeAccepted as it was.
    if (!t->hasChannel || !RangeAccepted(volts)) {
        t->rangeAccepted = false;
        return BadValue;
    }
    return 0;
}

} // namespace

void boardsim::ResetLibrary()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    // Handles the caller still holds are no longer in the set afterwards and get BadTask.
    for (Task* task : g_tasks)
        delete task;
    g_tasks.clear();
}

extern "C" {

std::int32_t DAQmxGetDevProductType(const char* device, char* productType, std::uint32_t size)
{
    Called("DAQmxGetDevProductType");
    const std::optional<int> number = DeviceOf(device);
    // The test of number comes first because it also covers a null name, which strchr must not
    // get. A '/' marks a channel rather than a device, and an empty product type is a device that
    // does not answer.
    if (!number || std::strchr(device, '/') || Devices()[*number].empty())
        return NoDevice;
    // Longer names are cut to fit and still terminated; with size 0 nothing is written and the
    // call succeeds.
    if (size > 0)
        std::snprintf(productType, size, "%s", Devices()[*number].c_str());
    return 0;
}

// Does not count its call, so board_sim_calls gives 0 for it.
std::int32_t DAQmxGetReadRawDataWidth()
{
    return 0;
}

std::int32_t DAQmxGetReadNumChans()
{
    return 0;
}

std::int32_t DAQmxCreateTask(const char* name, boardlib::DaqmxTask* task)
{
    Called("DAQmxCreateTask");
    // Tested before anything is allocated, so a forced failure leaves no task behind and the
    // caller's handle untouched.
    if (Fails("DAQmxCreateTask"))
        return BadValue;
    std::lock_guard<std::mutex> guard(g_mutex);
    // g_tasks owns the task until DAQmxClearTask or a reset deletes it. Names may repeat, since
    // tasks are told apart by address.
    auto* created = new Task{name ? name : ""};
    g_tasks.insert(created);
    *task = created;
    return 0;
}

std::int32_t DAQmxCreateAIVoltageChan(boardlib::DaqmxTask task, const char* physicalChannel, const char*,
                                      std::int32_t terminalConfig, double minimum, double maximum, std::int32_t units,
                                      const char*)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxCreateAIVoltageChan", t))
        return error;
    if (!DeviceOf(physicalChannel))
        return NoDevice;
    const bool knownTerminal = terminalConfig == boardlib::MxDifferential ||
                               terminalConfig == boardlib::MxReferencedSingleEnded ||
                               terminalConfig == boardlib::MxNonReferencedSingleEnded;
    // The voltages need only be in ascending order here; BOARD_SIM_MX_RANGES is consulted only by
    // the two calls that set a limit.
    if (!knownTerminal || units != boardlib::MxVolts || minimum >= maximum)
        return BadValue;
    t->hasChannel = true;
    return 0;
}

std::int32_t DAQmxStartTask(boardlib::DaqmxTask task)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxStartTask", t))
        return error;
    if (!t->hasChannel || t->rate <= 0)
        return BadValue;
    t->running = true;
    // Each start, even of a running task, begins the signal again at frame 0 and drops what was
    // unread.
    t->startMs = NowMs();
    t->framesRead = 0;
    return 0;
}

std::int32_t DAQmxStopTask(boardlib::DaqmxTask task)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxStopTask", t))
        return error;
    // The channel and the rate stay, so the task can be started again without being configured
    // anew.
    t->running = false;
    return 0;
}

std::int32_t DAQmxClearTask(boardlib::DaqmxTask task)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxClearTask", t))
        return error;
    // Leaves the set before it is deleted, so the set holds no dangling address. A running task
    // may be cleared without a stop.
    g_tasks.erase(t);
    delete t;
    return 0;
}

std::int32_t DAQmxGetErrorString(std::int32_t error, char* text, std::uint32_t size)
{
    Called("DAQmxGetErrorString");
    // Fails is not asked here, so the text for a forced error can still be fetched.
    const char* known = error == BadValue     ? "Requested value is not a supported value for this property."
                        : error == BadTask    ? "Task specified is invalid or does not exist."
                        : error == NoDevice   ? "Device identifier is invalid."
                        : error == NotRunning ? "The task is not running."
                                              : nullptr;
    if (!known || size == 0)
        return BadValue;
    std::snprintf(text, size, "%s", known);
    return 0;
}

std::int32_t DAQmxSetAIRngLow(boardlib::DaqmxTask task, const char*, double volts)
{
    return SetRange(task, "DAQmxSetAIRngLow", volts);
}

std::int32_t DAQmxSetAIRngHigh(boardlib::DaqmxTask task, const char*, double volts)
{
    return SetRange(task, "DAQmxSetAIRngHigh", volts);
}

#ifndef BOARD_SIM_LACKING
std::int32_t DAQmxCfgSampClkTiming(boardlib::DaqmxTask task, const char*, double rate, std::int32_t activeEdge,
                                   std::int32_t sampleMode, std::uint64_t)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxCfgSampClkTiming", t))
        return error;
    // Only a continuous clock on the rising edge is simulated; a refusal keeps the earlier rate.
    if (rate <= 0 || activeEdge != boardlib::MxRising || sampleMode != boardlib::MxContinuous)
        return BadValue;
    t->rate = rate;
    return 0;
}
#endif

std::int32_t DAQmxGetReadAvailSampPerChan(boardlib::DaqmxTask task, std::uint32_t* samplesPerChannel)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxGetReadAvailSampPerChan", t))
        return error;
    // A stopped task is an error rather than 0 frames, so a caller can tell it from one that has
    // nothing new yet.
    if (!t->running)
        return NotRunning;
    *samplesPerChannel = static_cast<std::uint32_t>(Available(*t));
    return 0;
}

#ifndef BOARD_SIM_LACKING
std::int32_t DAQmxReadRaw(boardlib::DaqmxTask task, std::int32_t samplesPerChannel, double, void* destination,
                          std::uint32_t bytes, std::int32_t* samplesRead, std::int32_t* bytesPerSample,
                          std::uint32_t*)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    *samplesRead = 0;
    if (const std::int32_t error = Check(task, "DAQmxReadRaw", t))
        return error;
    if (!t->running)
        return NotRunning;
    // A frame takes 4 bytes, two channels of 2 bytes each, so 100 frames need 400. The negative
    // count is ruled out first because the cast would turn it into a huge one.
    if (samplesPerChannel < 0 || bytes < static_cast<std::uint32_t>(samplesPerChannel) * 4)
        return BadValue;
    const auto most = static_cast<std::uint64_t>(EnvNumber("BOARD_SIM_MX_SHORT", 1e9));
    // Never waits: the timeout is ignored and the smallest of the three wins. With 500 asked, a
    // limit of 100 and 150 available, 100 are delivered and 50 stay for the next read.
    const std::uint64_t frames = std::min({static_cast<std::uint64_t>(samplesPerChannel), most, Available(*t)});
    auto* out = static_cast<std::int16_t*>(destination);
    for (std::uint64_t i = 0; i < frames; ++i) {
        // Counting on from framesRead makes successive reads join without gap or overlap.
        const auto frame = static_cast<std::uint32_t>(t->framesRead + i);
        out[2 * i] = PipeSignalSample(frame, 0);
        out[2 * i + 1] = PipeSignalSample(frame, 1);
    }
    t->framesRead += frames;
    *samplesRead = static_cast<std::int32_t>(frames);
    *bytesPerSample = 2;
    return 0;
}
#endif

std::int32_t DAQmxGetAIResolution()
{
    return 0;
}

std::int32_t DAQmxReadAnalogScalarF64(boardlib::DaqmxTask task, double, double* value, std::uint32_t*)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    Task* t = nullptr;
    if (const std::int32_t error = Check(task, "DAQmxReadAnalogScalarF64", t))
        return error;
    // Needs a channel and no refused limit, but neither a rate nor a start, so it can probe a
    // range before any scan.
    if (!t->hasChannel || !t->rangeAccepted)
        return BadValue;
    *value = 0.0;
    return 0;
}

} // extern "C"
