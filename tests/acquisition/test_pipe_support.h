// What the piped-input tests share: a settings folder and a runtime folder
// of their own (so the pipe's socket and the windows of other processes are
// private to the test), the acquisition thread for a fake main window on the
// test thread, the test as the serving end of the pipe, and the stand-in
// pipe program.
#pragma once
#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcQueryBlock.h"
#include "acquisition/PipeSettings.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ipc/NamedPipe.h"
#include "tools/adc_pipe/PipeSignal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pipetest {

namespace fs = std::filesystem;

struct Seen {
    std::uint32_t id;
    plat::WParam wParam;
    plat::LParam lParam;
};

// The main window: keeps what it is sent and posted; answers the remote
// section start with 1.
class PipeMainWindow : public plat::MessageWindow {
public:
    PipeMainWindow() { create("pipe test main window"); }
    ~PipeMainWindow() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override;
    std::size_t Count(std::uint32_t id) const;
    std::vector<std::int64_t> Statuses() const;
    std::vector<Seen> seen;
};

// Bytes of frames first..first+count-1 of the known signal.
std::vector<std::uint8_t> SignalBytes(std::uint32_t first, std::uint32_t count);
// Runs the test thread's messages until done() or a minute.
bool PumpUntil(const std::function<bool()>& done);
// The stand-in pipe program's path.
std::string AdcPipeProgram();
// The next line a child prints, or "" after 10 s.
std::string ReadLine(FILE* child);

class PipeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of the next run: device type, rate and buffer seconds.
    void Configure(std::uint32_t deviceType, std::uint32_t rate, std::uint32_t bufferSeconds = 6);
    plat::LResult Send(std::uint32_t id, plat::WParam wParam = 0, plat::LParam lParam = 0);
    // AdcMsgQuery pulling up to `frames` first; the frame counter.
    std::uint32_t QueryFrames(plat::WParam frames = 0);
    AdcBufferInfo Buffer();
    // True when frames first..first+count-1 of the signal lie in the buffer
    // at their places (frame n at n mod the buffer's frames).
    ::testing::AssertionResult HoldsSignal(std::uint32_t first, std::uint32_t count);
    // Writes PipeDat.dat.
    void WritePipeDat(const PipeSettings& settings, std::size_t bytes = sizeof(PipeSettings));
    std::vector<plat::ScriptedAnswers::Shown> Boxes() const { return answers_->shown(); }
    // Waits until the pipe reports `bytes` waiting.
    bool WaitWaiting(plat::LResult bytes);

    fs::path dir_;
    std::unique_ptr<PipeMainWindow> main_;
    plat::WindowHandle hidden_ = 0;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    AdcQueryBlock block_;

private:
    std::string oldHome_, oldRuntime_;
    bool hadHome_ = false, hadRuntime_ = false;
};

} // namespace pipetest
