// The simulated board libraries of tools/board_sim for one test: their
// folder first on VELMORA_LIB_PATH, the ComputerBoards library loaded and
// the National Instruments ones forgotten (so the next question loads
// them), every simulated library reset and running on the program's clock,
// and the BOARD_SIM_* settings of the environment put back afterwards.
#pragma once
#include "acquisition/CbLibrary.h"
#include "acquisition/NiLibrary.h"
#include "platform/core/Clock.h"
#include "platform/dynlib/DynamicLibrary.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace boardtest {

// One simulated library, to reach its test controls.
class SimLibrary {
public:
    SimLibrary(const std::string& folder, const std::string& file) : library_(Path(folder, file)) {}

    static std::string Path(const std::string& folder, const std::string& file)
    {
        return std::string(VELMORA_BUILD_DIR) + "/tools/board_sim/" + folder + "/" + file;
    }
    // How often the library's function was called.
    int Calls(const char* function) const
    {
        const auto calls = library_.function<int (*)(const char*)>("board_sim_calls");
        return calls ? calls(function) : -1;
    }
    void Reset() const
    {
        if (const auto reset = library_.function<void (*)()>("board_sim_reset"))
            reset();
    }
    // Runs the library on the program's clock (the test's).
    void UseProgramClock() const
    {
        if (const auto use = library_.function<void (*)(std::uint64_t (*)())>("board_sim_use_clock"))
            use(+[]() -> std::uint64_t { return plat::clock().tickMs(); });
    }
    bool loaded() const { return library_.loaded(); }

private:
    plat::DynamicLibrary library_;
};

class ScopedBoardSims {
public:
    explicit ScopedBoardSims(const std::string& folder = "full")
        : cbw(folder, "libcbw32.so"), nidaq(folder, "libnidaq32.so"), nicaiu(folder, "libnicaiu.so")
    {
        Set("VELMORA_LIB_PATH", std::string(VELMORA_BUILD_DIR) + "/tools/board_sim/" + folder);
        for (const SimLibrary* library : {&cbw, &nidaq, &nicaiu}) {
            library->Reset();
            library->UseProgramClock();
        }
        ForgetNiLibraries();
        LoadCbw();
    }
    ~ScopedBoardSims()
    {
        UnloadCbw();
        ForgetNiLibraries();
        for (const SimLibrary* library : {&cbw, &nidaq, &nicaiu})
            library->Reset();
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    ScopedBoardSims(const ScopedBoardSims&) = delete;
    ScopedBoardSims& operator=(const ScopedBoardSims&) = delete;

    // Sets a variable of the environment until the object goes.
    void Set(const std::string& name, const std::string& value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    SimLibrary cbw, nidaq, nicaiu;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace boardtest
