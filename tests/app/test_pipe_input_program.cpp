// Piped input in the running program with the stand-in pipe program: a
// driven run whose program is killed while it delivers is told, naming the
// program, and ends with its section kept; a commanded run whose program
// has nothing more to deliver says so in the detection status bar.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "acquisition/PipeMessages.h"
#include "acquisition/PipeSettings.h"
#include "app/DetectionStatusBar.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ipc/RemoteWindow.h"
#include "platform/ui/StatusBar.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string AdcPipeProgram() { return std::string(VELMORA_BUILD_DIR) + "/tools/adc_pipe/adc_pipe"; }

class PipeInputProgram : public AppFixture {
protected:
    void TearDown() override
    {
        if (auto window = plat::findWindowAnyProcess("", AdcPipeWindowTitle))
            plat::postRemote(*window, plat::WM_CLOSE);
        if (program_) {
            reader_.join();
            ::pclose(program_);
        }
        if (g_ClickFile && app_)
            DiscardClickFile(*app_->MDIClient());
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    // PipeDat.dat naming the stand-in with its arguments, two channels at the rate.
    void WritePipeDat(const std::string& arguments, std::uint32_t rate)
    {
        PipeSettings settings;
        settings.sampleRate = rate;
        settings.rateMultiplier = 1;
        for (int i = 0; i < 16; ++i)
            settings.channels[i].flags = i < 2 ? PipeSettings::ChannelEnabled : 0;
        std::snprintf(settings.programName, sizeof settings.programName, "%s %s", AdcPipeProgram().c_str(),
                      arguments.c_str());
        std::ofstream(home_ / "PipeDat.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(&settings), sizeof settings);
    }
    // Starts the program with the device and the detector's settings.
    void StartProgram(std::uint32_t device)
    {
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", (home_ / "clicks").string());
        g_InputDeviceParams.deviceType = device;
        answers_->clear();
    }
    // Runs the stand-in in a process of its own; its lines are kept.
    void Spawn(const std::string& arguments)
    {
        program_ = ::popen((AdcPipeProgram() + " " + arguments).c_str(), "r");
        ASSERT_NE(program_, nullptr);
        reader_ = std::thread([this] {
            char line[256];
            while (std::fgets(line, sizeof line, program_)) {
                std::lock_guard<std::mutex> guard(mutex_);
                lines_.push_back(std::string(line, std::strcspn(line, "\n")));
            }
        });
    }
    // The process id the stand-in announced ("ready <pid> <window>"), 0 before.
    pid_t ProgramId()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const std::string& line : lines_)
            if (line.rfind("ready ", 0) == 0)
                return static_cast<pid_t>(std::stol(line.substr(6)));
        return 0;
    }
    static std::vector<std::string> AdcStatesShown()
    {
        return g_DetectionStatusBar ? g_DetectionStatusBar->textsShown(AdcStateGadget) : std::vector<std::string>{};
    }

    std::unique_ptr<TSonadexApp> app_;
    FILE* program_ = nullptr;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST_F(PipeInputProgram, ADrivingProgramKilledMidRunIsToldByNameAndItsSectionIsKept)
{
    StartProgram(9);
    // 100 s of frames at 8 kHz, delivered over about 8 s.
    Spawn("--drive 8000 --timer 1 --frames 800000 --piece 4000 --pause-ms 10");
    ASSERT_TRUE(RunUntil(*app_, [&] {
        return g_DetectionThread && g_CurrentSection && g_CurrentSection->duration >= 8000 && ProgramId() != 0;
    }));
    ASSERT_EQ(::kill(ProgramId(), SIGKILL), 0);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !g_DetectionThread && app_->GetMode() == 1 && !Shown().empty(); }));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Pipe Input Error|The pipe program " +
                                                fs::canonical(AdcPipeProgram()).string() +
                                                " closed the pipe before the end of its data: the run ends with "
                                                "the data that came, and the clicks found are kept"});
    // The section stays in the open click file with what was analysed.
    ASSERT_TRUE(g_ClickFile);
    ASSERT_TRUE(g_CurrentSection);
    EXPECT_GE(g_CurrentSection->duration, 8000u);
}

TEST_F(PipeInputProgram, ACommandedProgramThatDeliversNothingMoreIsShownInTheStatusBar)
{
    // Two seconds of frames at 8 kHz, then nothing while the program lives.
    WritePipeDat("--frames 16000 --piece 4000 --lifetime-ms 120000", 8000);
    StartProgram(6);
    app_->MDIClient()->runCommand(51);
    const auto silenceShown = [] {
        for (const std::string& text : AdcStatesShown())
            if (text.ends_with(": no data from the input for 2 s"))
                return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(*app_, silenceShown)) << testing::PrintToString(AdcStatesShown());
    // The run starts again by itself and the program delivers again: the
    // notice goes once data comes. Stop then ends it.
    EXPECT_TRUE(RunUntil(*app_, [] {
        const std::vector<std::string> states = AdcStatesShown();
        return g_DetectionThread && !states.empty() && states.back() == "ADC Running" &&
               g_CurrentSection && g_CurrentSection->duration > 0;
    })) << testing::PrintToString(AdcStatesShown());
    app_->MDIClient()->runCommand(52);
    EXPECT_TRUE(RunUntil(*app_, [&] { return !g_DetectionThread && app_->GetMode() == 1; }));
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

} // namespace
