/*
 * Answers questions about boards along two separate paths. On the NI-DAQ path a board number is
 * turned into a device type code by the library, and the code into a name, gain class or
 * resolution by the constant table. On the NI-DAQmx path the number becomes a device name such as
 * "Dev3", and the library itself is asked, for gains by trying them on a short-lived task. Apart
 * from the one flag that limits the unknown-board box, no state is kept here.
 */
#include "acquisition/NiBoardInfo.h"

#include "acquisition/NiBoardTable.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The resolution of the codes the table does not know.
constexpr int UnknownBoardBits = 16;
constexpr std::uint32_t ProductTypeSize = 50;
constexpr double TrialTimeoutSeconds = 0.1;
// A channel's range for a gain: -5 V to +5 V over the gain.
constexpr double RangeVolts = 5.0;

std::string DeviceName(int device)
{
    return "Dev" + std::to_string(device);
}

// Clears the task it was given when it goes.
class MxTrialTask {
public:
    // Remembers whether the creation succeeded, so that the destructor clears only a task that was
    // really made.
    MxTrialTask() { ok_ = NiCall(NiDaqmx().DAQmxCreateTask, "", &task_) == 0; }
    ~MxTrialTask()
    {
        if (ok_)
            NiCall(NiDaqmx().DAQmxClearTask, task_);
    }
    // Not copyable, because two copies would both clear the same task.
    MxTrialTask(const MxTrialTask&) = delete;
    MxTrialTask& operator=(const MxTrialTask&) = delete;
    bool ok() const { return ok_; }
    boardlib::DaqmxTask task() const { return task_; }

private:
    boardlib::DaqmxTask task_ = nullptr;
    bool ok_ = false;
};

} // namespace

double NiGainValue(std::int16_t code)
{
    return code == -1 ? 0.5 : code;
}

std::optional<int> NiDeviceCode(int board)
{
    if (!NiDaqAvailable())
        return std::nullopt;
    std::uint32_t code = 0;
    if (NiCall(NiDaq().Get_DAQ_Device_Info, static_cast<std::int16_t>(board), boardlib::NiDeviceTypeCode, &code) != 0)
        return std::nullopt;
    return static_cast<int>(code);
}

std::string NiBoardTypeName(int code)
{
    if (!NiDaqAvailable())
        return "NIDaq not installed";
    if (const NiBoardType* board = FindNiBoardType(code))
        return board->name;
    const std::string name = "NatInst _ " + std::to_string(code);
    static std::atomic<bool> told{false};
    // The atomic exchange lets a single caller through even if the GUI and acquisition threads ask
    // at once. Later unknown codes, different ones included, get their name without a box.
    if (!told.exchange(true))
        plat::messageBox(0, name, "Unknown NI board");
    return name;
}

std::string NiBoardName(int board)
{
    if (!NiDaqAvailable())
        return "No NIDaq DLL";
    const std::optional<int> code = NiDeviceCode(board);
    return code ? NiBoardTypeName(*code) : "No Installed NI Board";
}

int NiGainClass(int code)
{
    if (!NiDaqAvailable())
        return 1;
    const NiBoardType* board = FindNiBoardType(code);
    return board ? board->gainClass : 0;
}

bool NiGainAllowed(int board, std::int16_t gainCode)
{
    if (!NiDaqAvailable())
        return true;
    const std::optional<int> code = NiDeviceCode(board);
    // A board that does not answer is given class 0, whose gain list is empty, so every gain code
    // is refused for it.
    const auto gains = NiClassGains(code ? NiGainClass(*code) : 0);
    return std::find(gains.begin(), gains.end(), gainCode) != gains.end();
}

int NiBoardResolution(int board)
{
    if (!NiDaqAvailable())
        return 16;
    const std::optional<int> code = NiDeviceCode(board);
    // No answer gives 0, which NiDaqStart takes as a reason not to start; a board that answers
    // with an unknown code still gets 16.
    if (!code)
        return 0;
    const NiBoardType* type = FindNiBoardType(*code);
    return type ? type->bits : UnknownBoardBits;
}

std::array<std::uint32_t, NiDeviceNumbers> ListNiMxDevices(const NiDaqmxFunctions& mx)
{
    std::array<std::uint32_t, NiDeviceNumbers> resolutions{};
    for (int n = 0; n < NiDeviceNumbers; ++n) {
        char productType[ProductTypeSize] = {};
        // Only the return value counts here; the product type text itself is dropped.
        const bool answers = NiCall(mx.DAQmxGetDevProductType, DeviceName(n).c_str(), productType, ProductTypeSize) == 0;
        resolutions[static_cast<std::size_t>(n)] = answers ? 16 : 0;
    }
    return resolutions;
}

int NiMxResolution(int device)
{
    if (!NiDaqmxAvailable())
        return 16;
    return static_cast<int>(NiMxProbedResolution(device));
}

bool NiMxDeviceName(int device, std::string& name, std::size_t size)
{
    if (!NiDaqmxAvailable()) {
        name = "No NI mx DLL";
        return false;
    }
    // At least one character, so that data() and back() are valid even for a size of 0.
    std::vector<char> productType(std::max<std::size_t>(size, 1), '\0');
    if (NiCall(NiDaqmx().DAQmxGetDevProductType, DeviceName(device).c_str(), productType.data(),
               static_cast<std::uint32_t>(productType.size())) != 0) {
        name = "Unknown NI mx Board";
        return false;
    }
    // Ends the text even if the library filled the whole buffer. The suffix comes on top of the
    // limit: with size 20 the name can reach 19 + 5 = 24 characters.
    productType.back() = '\0';
    name = std::string(productType.data()) + " (mx)";
    return true;
}

bool NiMxGainAllowed(int device, std::int16_t gainCode)
{
    if (!NiDaqmxAvailable())
        return true;
    const NiDaqmxFunctions& mx = NiDaqmx();
    // Clears its task on every way out of this function, so no return below needs a cleanup of its
    // own.
    const MxTrialTask trial;
    if (!trial.ok())
        return false;
    const std::string channel = DeviceName(device) + "/ai0";
    // Code 10 gives -0.5 V to +0.5 V, code -1 (a gain of 0.5) gives -10 V to +10 V.
    const double volts = RangeVolts / NiGainValue(gainCode);
    NiCall(mx.DAQmxCreateAIVoltageChan, trial.task(), channel.c_str(), "", boardlib::MxDifferential, -volts, volts,
           boardlib::MxVolts, nullptr);
    double value = 0.0;
    // The first failing call ends the trial. The read comes last because it makes the device run
    // with the range just set; it can hold the caller for up to TrialTimeoutSeconds.
    return NiCall(mx.DAQmxSetAIRngLow, trial.task(), channel.c_str(), -volts) == 0 &&
           NiCall(mx.DAQmxSetAIRngHigh, trial.task(), channel.c_str(), volts) == 0 &&
           NiCall(mx.DAQmxReadAnalogScalarF64, trial.task(), TrialTimeoutSeconds, &value, nullptr) == 0;
}
