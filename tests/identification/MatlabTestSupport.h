// Set-up of the tests of the Matlab features: a fresh process-wide engine
// module bound either to the simulated libraries of tools/engine_sim (with
// their call log and scripted answers) or to the program's own Octave
// engine; message boxes recorded; clicks made to order.
#pragma once
#include "session/ClickIdSettings.h"
#include "identification/MatlabClassifier.h"
#include "identification/MatlabEngine.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "platform/core/Seams.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "tests/platform_core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace matlabtest {

using testing_core::ScopedEnv;
using testing_core::ScratchFolder;

// A click of the given interleaved frames (channel 0, channel 1, ...).
inline std::unique_ptr<OldClick> FixtureClick(std::vector<std::int16_t> frames)
{
    NewClick open;
    open.Set(frames.data(), 1000);
    const auto n = static_cast<std::uint16_t>(frames.size() / 2);
    return open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), n, 3, 1);
}

// A click whose header says it has frames, with no waveform in memory and
// no click file to read it from.
inline std::unique_ptr<OldClick> ClickWithoutWave(std::uint16_t frames)
{
    std::unique_ptr<OldClick> click(OldClick::OldClickFromFile(4096));
    ClickHeader header{};
    header.Samples = frames;
    click->CopyHeader(header, 4);
    return click;
}

// Settings of scheme 2 with the classifier file, installed as
// g_ClickIdSettings while the object lives; the classifier's texts emptied.
class MatlabSettings {
public:
    explicit MatlabSettings(const std::string& functionPath) : settings_(TClickIdSettings::NoFiles{})
    {
        settings_.idScheme = ClickIdMatlab;
        settings_.matlabFunctionPath = functionPath;
        saved_ = g_ClickIdSettings;
        g_ClickIdSettings = &settings_;
        g_MatlabIdFunctionName.clear();
        g_MatlabIdCommand.clear();
    }
    ~MatlabSettings()
    {
        g_ClickIdSettings = saved_;
        g_MatlabIdFunctionName.clear();
        g_MatlabIdCommand.clear();
    }
    TClickIdSettings& operator*() { return settings_; }
    TClickIdSettings* operator->() { return &settings_; }

private:
    TClickIdSettings settings_;
    TClickIdSettings* saved_ = nullptr;
};

// Records every message box as "caption|text".
class RecordedBoxes {
public:
    RecordedBoxes() { plat::installUiServices(answers_); }
    ~RecordedBoxes() { plat::installUiServices(nullptr); }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& box : answers_->shown())
            shown.push_back(box.caption + "|" + box.text);
        return shown;
    }
    void Clear() { answers_->clear(); }
    // The boxes once there are at least count of them (at most 30 s): a box
    // that must not stop the GUI thread comes from the engine's thread.
    std::vector<std::string> ShownOnceThere(std::size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Shown().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Shown();
    }
    // The answer of the next box.
    void Answer(int button) { answers_->answerBox(button); }

private:
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
};

// The simulated libraries of one folder of tools/engine_sim ("full",
// "no_dimensions", or any other name for a folder without them) as the only
// place the lookup searches, a fresh engine module, a call log and a script.
class SimulatedMatlab {
public:
    explicit SimulatedMatlab(const std::string& folder = "full")
        : folder_(std::string(VELMORA_BUILD_DIR) + "/tools/engine_sim/" + folder),
          path_("VELMORA_LIB_PATH", folder_),
          log_("VELMORA_ENGINE_SIM_LOG", (scratch_.path() / "calls.log").string()),
          script_("VELMORA_ENGINE_SIM_SCRIPT", (scratch_.path() / "answers.txt").string()),
          built_(plat::setBuiltLibraryFolder(""))
    {
        // Held for the test, so that what it sets in them lasts until the
        // module loads them.
        eng_.open(folder_ + "/libeng.so");
        mx_.open(folder_ + "/libmx.so");
        // A library may stay loaded from an earlier test, with its counts.
        arraysBefore_ = ArrayBalance();
        installMatlabEngine(nullptr);
    }
    ~SimulatedMatlab()
    {
        installMatlabEngine(nullptr);
        plat::setBuiltLibraryFolder(built_);
    }
    SimulatedMatlab(const SimulatedMatlab&) = delete;
    SimulatedMatlab& operator=(const SimulatedMatlab&) = delete;

    // The answers, before the engine opens.
    void Script(const std::string& lines) const
    {
        std::ofstream(scratch_.path() / "answers.txt") << lines;
    }
    // The calls so far, a line each; forgets them when asked.
    std::vector<std::string> Calls(bool forget = false) const
    {
        std::vector<std::string> calls;
        std::ifstream in(scratch_.path() / "calls.log");
        for (std::string line; std::getline(in, line);)
            calls.push_back(line);
        if (forget)
            std::filesystem::remove(scratch_.path() / "calls.log");
        return calls;
    }
    // Arrays made by either library and not destroyed since the object was made.
    long LiveArrays() const { return ArrayBalance() - arraysBefore_; }
    // hook(data) runs inside every engOpen (null: none).
    void OnOpen(void (*hook)(void*), void* data) const
    {
        eng_.function<void (*)(void (*)(void*), void*)>("velmora_engine_sim_set_open_hook")(hook, data);
    }

private:
    long ArrayBalance() const
    {
        const auto made = mx_.function<long (*)()>("velmora_mx_arrays_made");
        const auto destroyed = mx_.function<long (*)()>("velmora_mx_arrays_destroyed");
        const auto got = eng_.function<long (*)()>("velmora_engine_sim_arrays_made");
        return made && destroyed && got ? made() + got() - destroyed() : -1000000;
    }

    ScratchFolder scratch_;
    std::string folder_;
    ScopedEnv path_, log_, script_;
    std::string built_;
    plat::DynamicLibrary eng_, mx_;
    long arraysBefore_ = 0;
};

// The program's own engine over Octave, in a fresh module.
class OctaveMatlab {
public:
    OctaveMatlab() { installMatlabEngine(nullptr); }
    ~OctaveMatlab() { installMatlabEngine(nullptr); }
    OctaveMatlab(const OctaveMatlab&) = delete;
    OctaveMatlab& operator=(const OctaveMatlab&) = delete;

private:
    ScopedEnv path_{"VELMORA_LIB_PATH", std::nullopt};
};

// The user's classifier of the fixtures, in a folder whose name holds a
// blank and a quote, and the type it gives a click of the frames: the
// samples' sum, channel 0 counted three times, modulo 250, plus 1 (a
// silent click is an error in it).
inline const std::filesystem::path kFixtureClassifier =
    std::filesystem::path(VELMORA_FIXTURES) / "matlab" / "user's classifiers" / "clickClasses.m";
inline std::uint8_t FixtureClassifierType(const std::vector<std::int16_t>& frames)
{
    double sum = 0;
    for (std::size_t i = 0; i < frames.size(); ++i)
        sum += (i % 2 == 0 ? 3 : 1) * std::fabs(static_cast<double>(frames[i]));
    return static_cast<std::uint8_t>(std::fmod(sum, 250.0) + 1);
}

inline bool OctaveInstalled()
{
    return std::system("command -v octave-cli >/dev/null 2>&1") == 0;
}

inline const char* const kOctaveMissing =
    "octave-cli is not installed: the Matlab features run on GNU Octave, Debian package \"octave\" "
    "(scripts/setup installs it)";

} // namespace matlabtest
