/*
 * Holds the clock pointer and the call counts, and reads the settings from the environment at
 * every query, so a changed variable takes effect at the next call. A reset clears the counts and
 * then lets the library clear its own state, but keeps the clock. The clock is atomic and the
 * counts have their own mutex, so a library may use both while it holds its own lock.
 */
#include "SimSupport.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace boardsim {
namespace {

std::atomic<std::uint64_t (*)()> g_clock{nullptr};
std::mutex g_callsMutex;
std::map<std::string, int> g_calls;

} // namespace

std::uint64_t NowMs()
{
    if (const auto clock = g_clock.load())
        return clock();
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Called(const char* name)
{
    std::lock_guard<std::mutex> guard(g_callsMutex);
    ++g_calls[name];
}

std::optional<std::string> Env(const char* name)
{
    if (const char* value = std::getenv(name))
        return std::string(value);
    return std::nullopt;
}

double EnvNumber(const char* name, double otherwise)
{
    const std::optional<std::string> value = Env(name);
    // An empty value counts as unset; text that is no number gives 0.
    return value && !value->empty() ? std::strtod(value->c_str(), nullptr) : otherwise;
}

std::map<int, std::string> EnvTable(const char* name)
{
    std::map<int, std::string> table;
    std::istringstream entries(Env(name).value_or(""));
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        // Splits at the first '=' only: "1=a=b" gives 1 the text "a=b". An entry without '=' is
        // dropped, and a repeated number keeps its last text.
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos)
            table[std::atoi(entry.substr(0, equals).c_str())] = entry.substr(equals + 1);
    }
    return table;
}

bool Fails(const char* function)
{
    const std::optional<std::string> failing = Env("BOARD_SIM_FAIL");
    return failing && *failing == function;
}

} // namespace boardsim

extern "C" {

void board_sim_use_clock(std::uint64_t (*ms)())
{
    boardsim::g_clock = ms;
}

int board_sim_calls(const char* name)
{
    std::lock_guard<std::mutex> guard(boardsim::g_callsMutex);
    const auto found = boardsim::g_calls.find(name);
    return found == boardsim::g_calls.end() ? 0 : found->second;
}

void board_sim_reset()
{
    {
        // The lock ends before ResetLibrary takes the library's own: calls count themselves while
        // holding that one, so nesting the two the other way round could deadlock.
        std::lock_guard<std::mutex> guard(boardsim::g_callsMutex);
        boardsim::g_calls.clear();
    }
    boardsim::ResetLibrary();
}

} // extern "C"
