// A simulated ComputerBoards library (libcbw32.so) for the tests: boards
// that scan channels 0 and 1 in the background into the library's memory,
// at the rate asked (or at $BOARD_SIM_CB_RATE), filling it round and round
// with the known signal (BoardSignal.h) as 12-bit codes whose low 4 bits
// tag the channel, as time passes on the clock.
//
// Environment:
//   BOARD_SIM_CB_REVISION  the library's revision (5.5)
//   BOARD_SIM_CB_BOARDS    the boards' names, "0=PCI-DAS1602/12;1=Not Installed"
//                          (board 0 "PCI-DAS1602/12"); other numbers are no board
//   BOARD_SIM_CB_RATE      the rate the board grants, whatever is asked
//   BOARD_SIM_CB_STUCK     "1": the board never comes to rest after a stop
//   BOARD_SIM_FAIL         a function that fails, with error $BOARD_SIM_ERROR (30)
// Built without cbGetRevision (BOARD_SIM_NO_REVISION), or without cbAInScan
// and cbGetErrMsg (BOARD_SIM_LACKING).
#include "SimSupport.h"
#include "acquisition/BoardFunctions.h"
#include "tools/board_sim/BoardSignal.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

using namespace boardsim;

namespace {

constexpr int BadBoard = 1;
constexpr int BadMemory = 35;
constexpr int NotRunning = 11;

struct Memory {
    std::int32_t samples;
};

struct Scan {
    bool running = false;
    bool stopRequested = false;
    int board = -1;
    Memory* memory = nullptr;
    std::uint64_t startMs = 0;
    std::uint64_t stoppedAt = 0;   // samples completed when it stopped
    std::uint32_t rate = 0;        // per channel
};

std::mutex g_mutex;
std::set<Memory*> g_memories;
Scan g_scan;

std::string BoardName(int board)
{
    auto names = EnvTable("BOARD_SIM_CB_BOARDS");
    if (!Env("BOARD_SIM_CB_BOARDS"))
        names[0] = "PCI-DAS1602/12";
    const auto found = names.find(board);
    return found == names.end() ? "" : found->second;
}

bool BoardExists(int board)
{
    const std::string name = BoardName(board);
    return !name.empty() && name != "Not Installed";
}

int FailureError()
{
    return static_cast<int>(EnvNumber("BOARD_SIM_ERROR", 30));
}

// Samples the scan has completed by now.
std::uint64_t Completed()
{
    if (!g_scan.running)
        return g_scan.stoppedAt;
    return (NowMs() - g_scan.startMs) * g_scan.rate * 2 / 1000;
}

void CopyText(char* out, const std::string& text)
{
    std::snprintf(out, boardlib::CbTextSize, "%s", text.c_str());
}

} // namespace

void boardsim::ResetLibrary()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_scan = Scan{};
}

extern "C" {

#ifndef BOARD_SIM_NO_REVISION
int cbGetRevision(float* libraryRevision, float* driverRevision)
{
    Called("cbGetRevision");
    *libraryRevision = static_cast<float>(EnvNumber("BOARD_SIM_CB_REVISION", 5.5));
    *driverRevision = *libraryRevision;
    return 0;
}
#endif

int cbErrHandling(int, int)
{
    Called("cbErrHandling");
    return 0;
}

#ifndef BOARD_SIM_LACKING
int cbAInScan(int board, int lowChannel, int highChannel, std::int32_t count, std::int32_t* rate, int,
              boardlib::CbMemory memory, int)
{
    Called("cbAInScan");
    std::lock_guard<std::mutex> guard(g_mutex);
    auto* m = static_cast<Memory*>(memory);
    if (!BoardExists(board))
        return BadBoard;
    if (!g_memories.count(m) || m->samples != count || lowChannel != 0 || highChannel != 1)
        return BadMemory;
    if (Fails("cbAInScan"))
        return FailureError();
    if (Env("BOARD_SIM_CB_RATE"))
        *rate = static_cast<std::int32_t>(EnvNumber("BOARD_SIM_CB_RATE", 0));
    g_scan = Scan{true, false, board, m, NowMs(), 0, static_cast<std::uint32_t>(*rate > 0 ? *rate : 0)};
    return 0;
}
#endif

int cbStopBackground(int board)
{
    Called("cbStopBackground");
    std::lock_guard<std::mutex> guard(g_mutex);
    if (!BoardExists(board))
        return BadBoard;
    if (Fails("cbStopBackground"))
        return FailureError();
    if (g_scan.running && g_scan.board == board) {
        g_scan.stopRequested = true;
        if (Env("BOARD_SIM_CB_STUCK").value_or("") != "1") {
            g_scan.stoppedAt = Completed();
            g_scan.running = false;
        }
    }
    return 0;
}

int cbGetStatus(int board, std::int16_t* status, std::int32_t* count, std::int32_t* index)
{
    Called("cbGetStatus");
    std::lock_guard<std::mutex> guard(g_mutex);
    if (!BoardExists(board))
        return BadBoard;
    const bool scanning = g_scan.board == board && g_scan.memory;
    const std::uint64_t done = scanning ? Completed() : 0;
    *status = scanning && g_scan.running ? boardlib::CbRunning : 0;
    *count = static_cast<std::int32_t>(done);
    *index = done == 0 ? -1 : static_cast<std::int32_t>((done - 1) % static_cast<std::uint64_t>(g_scan.memory->samples));
    return 0;
}

boardlib::CbMemory cbWinBufAlloc(std::int32_t samples)
{
    Called("cbWinBufAlloc");
    if (samples <= 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_mutex);
    auto* memory = new Memory{samples};
    g_memories.insert(memory);
    return memory;
}

int cbWinBufFree(boardlib::CbMemory memory)
{
    Called("cbWinBufFree");
    std::lock_guard<std::mutex> guard(g_mutex);
    auto* m = static_cast<Memory*>(memory);
    if (!g_memories.erase(m))
        return BadMemory;
    if (g_scan.memory == m)
        g_scan = Scan{};
    delete m;
    return 0;
}

// Position p of the memory holds the latest completed sample s with
// s = p modulo the memory's size.
int cbWinBufToArray(boardlib::CbMemory memory, std::uint16_t* destination, std::int32_t first, std::int32_t count)
{
    Called("cbWinBufToArray");
    std::lock_guard<std::mutex> guard(g_mutex);
    auto* m = static_cast<Memory*>(memory);
    if (!g_memories.count(m) || first < 0 || count < 0 || first + count > m->samples)
        return BadMemory;
    if (g_scan.memory != m)
        return NotRunning;
    const std::uint64_t done = Completed();
    const auto size = static_cast<std::uint64_t>(m->samples);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint64_t p = static_cast<std::uint64_t>(first + i);
        if (done == 0 || p > done - 1) {
            destination[i] = 0;
            continue;
        }
        const std::uint64_t s = done - 1 - (done - 1 - p) % size;
        const auto channel = static_cast<std::uint32_t>(s % 2);
        destination[i] = static_cast<std::uint16_t>(CbSignalCode(static_cast<std::uint32_t>(s / 2), channel) << 4 | channel);
    }
    return 0;
}

int cbAConvertData(int board, std::int32_t samples, std::uint16_t* data, std::uint16_t* channelTags)
{
    Called("cbAConvertData");
    if (!BoardExists(board))
        return BadBoard;
    for (std::int32_t i = 0; i < samples; ++i) {
        channelTags[i] = data[i] & 0xF;
        data[i] = static_cast<std::uint16_t>(data[i] >> 4);
    }
    return 0;
}

#ifndef BOARD_SIM_LACKING
int cbGetErrMsg(int error, char* text)
{
    Called("cbGetErrMsg");
    const char* known = error == BadBoard     ? "Invalid board number."
                        : error == NotRunning ? "No background operation is running."
                        : error == 30         ? "The board cannot scan at this rate."
                        : error == BadMemory  ? "Invalid memory handle."
                                              : nullptr;
    if (!known)
        return 1;
    CopyText(text, known);
    return 0;
}
#endif

int cbGetBoardName(int board, char* name)
{
    Called("cbGetBoardName");
    const std::string text = BoardName(board);
    if (text.empty())
        return BadBoard;
    CopyText(name, text);
    return 0;
}

} // extern "C"
