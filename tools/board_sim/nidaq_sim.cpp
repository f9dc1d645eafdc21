// A simulated NI-DAQ library (libnidaq32.so) for the tests: boards that
// answer the device-information question with a device type code and scan
// channels 0 and 1 into a double buffer, half after half of the known
// signal (BoardSignal.h), a half being ready once the clock has passed its
// time at the rate DAQ_Rate was given.
//
// Environment:
//   BOARD_SIM_NI_DEVICES  device type codes by device number, "1=269;2=241"
//                         (device 1 a PCI_6024E); other numbers do not answer
//   BOARD_SIM_FAIL        a function that fails, with error -10003
// Built without SCAN_Setup and DAQ_DB_HalfReady (BOARD_SIM_LACKING).
#include "SimSupport.h"
#include "acquisition/BoardFunctions.h"
#include "tools/board_sim/BoardSignal.h"

#include <cstdlib>
#include <mutex>

using namespace boardsim;

namespace {

constexpr std::int16_t NoDevice = -60;
constexpr std::int16_t Failed = -10003;
constexpr std::int16_t NoScan = -10608;

// There is one scan for the whole library, not one per board: SCAN_Setup for another board takes
// it over.
struct Scan {
    bool configured = false;      // SCAN_Setup done
    bool running = false;
    std::int16_t board = -1;
    double pointsPerSecond = 0;   // from DAQ_Rate
    // Half the buffer, counted in samples of both channels together.
    std::uint32_t halfSamples = 0;
    std::uint64_t startMs = 0;
    // Halves fetched since the start; it sets both the time the next half is due and the frame it
    // begins with.
    std::uint64_t halvesTaken = 0;
};

std::mutex g_mutex;
Scan g_scan;

std::optional<std::uint32_t> DeviceCode(int board)
{
    auto codes = EnvTable("BOARD_SIM_NI_DEVICES");
    // Only an unset variable brings the default; one set to an empty text leaves no board that
    // answers.
    if (!Env("BOARD_SIM_NI_DEVICES"))
        codes[1] = "269";
    const auto found = codes.find(board);
    if (found == codes.end())
        return std::nullopt;
    return static_cast<std::uint32_t>(std::atoi(found->second.c_str()));
}

// The result of a call that needs the board: NoDevice, Failed or 0.
std::int16_t Check(std::int16_t board, const char* function)
{
    // Touches nothing of g_scan, so callers run it before they take g_mutex. The call is counted
    // even when it is then refused.
    Called(function);
    if (!DeviceCode(board))
        return NoDevice;
    return Fails(function) ? Failed : 0;
}

// The caller holds g_mutex. Its one caller is left out with BOARD_SIM_LACKING, hence the
// attribute.
[[maybe_unused]] bool HalfReady()
{
    if (!g_scan.running || g_scan.halfSamples == 0)
        return false;
    // The rate counts points of both channels: at 2000 points per second and halves of 1000
    // samples, the first half is ready after 500 ms and the second after 1000 ms, whether or not
    // the first was fetched by then.
    const auto done = static_cast<std::uint64_t>(static_cast<double>(NowMs() - g_scan.startMs) * g_scan.pointsPerSecond / 1000.0);
    return done >= (g_scan.halvesTaken + 1) * g_scan.halfSamples;
}

} // namespace

void boardsim::ResetLibrary()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_scan = Scan{};
}

extern "C" {

std::int16_t Get_DAQ_Device_Info(std::int16_t board, std::uint32_t item, std::uint32_t* value)
{
    Called("Get_DAQ_Device_Info");
    const std::optional<std::uint32_t> code = DeviceCode(board);
    if (!code || item != boardlib::NiDeviceTypeCode)
        return NoDevice;
    *value = *code;
    return 0;
}

std::int16_t Init_DA_Brds(std::int16_t board, std::int16_t* deviceCode)
{
    if (const std::int16_t error = Check(board, "Init_DA_Brds"))
        return error;
    std::lock_guard<std::mutex> guard(g_mutex);
    // Forgets the rate along with the setup, so after initializing the board of the current scan,
    // both DAQ_Rate and SCAN_Setup are needed again before SCAN_Start.
    if (g_scan.board == board)
        g_scan = Scan{};
    *deviceCode = static_cast<std::int16_t>(*DeviceCode(board));
    return 0;
}

std::int16_t AI_Configure(std::int16_t board, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t)
{
    return Check(board, "AI_Configure");
}

std::int16_t Timeout_Config(std::int16_t board, std::int32_t)
{
    return Check(board, "Timeout_Config");
}

std::int16_t DAQ_Rate(double rate, std::int16_t, std::int16_t* timebase, std::uint16_t* interval)
{
    Called("DAQ_Rate");
    if (Fails("DAQ_Rate") || rate <= 0)
        return Failed;
    std::lock_guard<std::mutex> guard(g_mutex);
    // Kept exactly as asked, for whichever board scans next; the interval is only reported back. A
    // rate of 2000 gives an interval of 500.
    g_scan.pointsPerSecond = rate;
    *timebase = 1;
    *interval = static_cast<std::uint16_t>(1000000.0 / rate);
    return 0;
}

std::int16_t DAQ_DB_Config(std::int16_t board, std::int16_t)
{
    return Check(board, "DAQ_DB_Config");
}

#ifndef BOARD_SIM_LACKING
std::int16_t DAQ_DB_HalfReady(std::int16_t board, std::int16_t* halfReady, std::int16_t* stopped)
{
    if (const std::int16_t error = Check(board, "DAQ_DB_HalfReady"))
        return error;
    std::lock_guard<std::mutex> guard(g_mutex);
    if (!g_scan.running || g_scan.board != board)
        return NoScan;
    *halfReady = HalfReady() ? 1 : 0;
    *stopped = 0;
    return 0;
}
#endif

// Leaves no trace in the call counts.
std::int16_t Config_DAQ_Event_Message()
{
    return 0;
}

#ifndef BOARD_SIM_LACKING
std::int16_t SCAN_Setup(std::int16_t board, std::int16_t channels, const std::int16_t* channelList,
                        const std::int16_t*)
{
    if (const std::int16_t error = Check(board, "SCAN_Setup"))
        return error;
    // The count is tested first, so the list is read only when it is said to hold two entries.
    if (channels != 2 || channelList[0] != 0 || channelList[1] != 1)
        return Failed;
    std::lock_guard<std::mutex> guard(g_mutex);
    g_scan.board = board;
    g_scan.configured = true;
    return 0;
}
#endif

std::int16_t SCAN_Start(std::int16_t board, std::int16_t* buffer, std::uint32_t samples, std::int16_t, std::uint16_t,
                        std::int16_t, std::uint16_t)
{
    if (const std::int16_t error = Check(board, "SCAN_Start"))
        return error;
    std::lock_guard<std::mutex> guard(g_mutex);
    // SCAN_Setup for this board and DAQ_Rate must have come before. At least 4 samples make each
    // half one whole frame of two channels.
    if (!g_scan.configured || g_scan.board != board || !buffer || samples < 4 || g_scan.pointsPerSecond <= 0)
        return Failed;
    g_scan.running = true;
    // The buffer's address is not kept and nothing is written to it; the samples reach the caller
    // through DAQ_DB_Transfer alone.
    g_scan.halfSamples = samples / 2;
    g_scan.startMs = NowMs();
    g_scan.halvesTaken = 0;
    return 0;
}

std::int16_t DAQ_Clear(std::int16_t board)
{
    if (const std::int16_t error = Check(board, "DAQ_Clear"))
        return error;
    std::lock_guard<std::mutex> guard(g_mutex);
    // The setup and the rate survive, so SCAN_Start may follow directly. Clearing a board that is
    // not scanning succeeds too.
    if (g_scan.board == board)
        g_scan.running = false;
    return 0;
}

// The next half of the signal, ready or not.
std::int16_t DAQ_DB_Transfer(std::int16_t board, std::int16_t* destination, std::uint32_t* points, std::int16_t* stopped)
{
    if (const std::int16_t error = Check(board, "DAQ_DB_Transfer"))
        return error;
    std::lock_guard<std::mutex> guard(g_mutex);
    // The caller must ask for exactly one half; any other size is refused before anything is
    // written.
    if (!g_scan.running || g_scan.board != board || *points != g_scan.halfSamples)
        return NoScan;
    // A frame is two samples: after 3 halves of 1000 samples the next begins at frame 1500. In the
    // loop, i / 2 then steps the frame and i % 2 alternates the channels.
    const std::uint64_t firstFrame = g_scan.halvesTaken * g_scan.halfSamples / 2;
    for (std::uint32_t i = 0; i < *points; ++i)
        destination[i] = PipeSignalSample(static_cast<std::uint32_t>(firstFrame + i / 2), i % 2);
    // Moves on even when the half was not yet due, so a caller that skips DAQ_DB_HalfReady runs
    // ahead of the clock and HalfReady stays false until time catches up.
    ++g_scan.halvesTaken;
    *stopped = 0;
    return 0;
}

std::int16_t AI_Read()
{
    return 0;
}

std::int16_t DIG_Line_Config()
{
    return 0;
}

std::int16_t DIG_In_Line()
{
    return 0;
}

} // extern "C"
