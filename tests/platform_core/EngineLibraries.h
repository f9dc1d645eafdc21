// The program's engine libraries of the build tree, bound by name for the
// tests of the engine layer, and the Octave they drive: a machine without
// octave-cli fails these tests, naming the package that brings it.
#pragma once
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/engine/EngineFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testing_core {

inline bool OctaveInstalled()
{
    return std::system("command -v octave-cli >/dev/null 2>&1") == 0;
}

inline const char* const kOctaveMissing =
    "octave-cli is not installed: the engine runs on GNU Octave, Debian package \"octave\" (scripts/setup installs it)";

class EngineLibraries {
public:
    EngineLibraries()
    {
        const std::string folder = plat::builtLibraryFolder();
        eng_.open(folder + "/libeng.so");
        mx_.open(folder + "/libmx.so");
#define VELMORA_BIND_ENG(name) functions_.name = eng_.function<decltype(functions_.name)>(#name);
#define VELMORA_BIND_MX(name) functions_.name = mx_.function<decltype(functions_.name)>(#name);
        VELMORA_ENGINE_FUNCTIONS(VELMORA_BIND_ENG)
        VELMORA_MX_MAKERS(VELMORA_BIND_MX)
        VELMORA_MX_READERS(VELMORA_BIND_MX)
#undef VELMORA_BIND_ENG
#undef VELMORA_BIND_MX
    }

    bool Loaded() const { return eng_.loaded() && mx_.loaded(); }
    std::string Error() const { return eng_.error() + " " + mx_.error(); }
    const EngineFunctions* operator->() const { return &functions_; }
    // The engine library's own additions (EngineApi.h), null when missing.
    decltype(&velmora_engine_set_deadline) SetDeadline() const
    {
        return eng_.function<decltype(&velmora_engine_set_deadline)>("velmora_engine_set_deadline");
    }
    decltype(&velmora_engine_running) Running() const
    {
        return eng_.function<decltype(&velmora_engine_running)>("velmora_engine_running");
    }

private:
    plat::DynamicLibrary eng_, mx_;
    EngineFunctions functions_;
};

} // namespace testing_core
