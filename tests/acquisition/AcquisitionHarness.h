// What the acquisition tests share: a fake main window on the test thread
// that records what the acquisition thread posts to it, the acquisition
// thread itself with its hidden window, the query and buffer requests the
// detector makes, WAV fixtures written on the fly and the test ALSA
// configuration of the audio tests.
#pragma once
#include "../platform_audio/SoundTestSupport.h"

#include "acquisition/AdcBuffer.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcQueryBlock.h"
#include "acquisition/AdcThread.h"
#include "acquisition/ShowMessageBox.h"
#include "acquisition/OpenWavFile.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace acqtest {

namespace fs = std::filesystem;

// The main window as the acquisition thread sees it: keeps every message.
class FakeMainWindow : public plat::MessageWindow {
public:
    FakeMainWindow() { create("fake main window"); }
    ~FakeMainWindow() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id != plat::WM_CREATE && id != plat::WM_DESTROY)
            posted.push_back({id, wParam, lParam});
        return 0;
    }
    std::vector<std::int64_t> statuses() const
    {
        std::vector<std::int64_t> result;
        for (const soundtest::Posted& message : posted)
            if (message.id == AdcMsgStatus)
                result.push_back(message.lParam);
        return result;
    }
    std::size_t count(std::uint32_t id) const
    {
        std::size_t n = 0;
        for (const soundtest::Posted& message : posted)
            n += message.id == id;
        return n;
    }
    std::vector<soundtest::Posted> posted;
};

// Sample c of file frame n: differs in every frame and channel.
inline std::int16_t Sample(std::uint32_t n, std::uint32_t c)
{
    return static_cast<std::int16_t>(n * 7u + c * 4099u + 1u);
}

struct WavSpec {
    std::uint16_t channels = 2;
    std::uint32_t rate = 8000;
    std::uint32_t frames = 0;
    std::uint16_t formatTag = 1;
    std::uint16_t bits = 16;
    bool extensible = false;            // WAVE_FORMAT_EXTENSIBLE with the sub-format below
    std::uint16_t subFormat = 1;        // 1 PCM, 3 float
    bool trailingList = false;          // a LIST chunk after the data
    bool dataSizeZero = false;          // header written with a data size of 0
    std::uint32_t extraDataSize = 0;    // added to the data size in the header (runs past the end)
    int blockAlign = -1;                // written instead of channels x bytes when not -1
};

// Writes a WAV file whose samples are Sample(n, c) (for 16-bit files).
void WriteWav(const fs::path& path, const WavSpec& spec);

// The frame n of the circular buffer as the drivers make it from file
// frame n for the given channel choice.
std::vector<std::uint8_t> ExpectedFrames(std::uint32_t first, std::uint32_t count, std::uint32_t channels,
                                         std::uint32_t left, std::uint32_t right);

// The acquisition thread for a fake main window on the test thread; the
// message boxes recorded, the beeps counted. Ends the thread when it goes.
class AcquisitionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Configure(std::uint32_t deviceType, std::uint32_t bufferSeconds = 6);
    void OpenWav(const fs::path& path);
    void Start();
    void Stop();
    std::uint32_t Release();
    std::uint32_t Query(AdcQueryBlock* block = nullptr);
    AdcBufferInfo GetBuffer(plat::LResult* result = nullptr);
    // Pumps the test thread until the status posted last is `status` and the
    // acquisition reports it too.
    bool WaitForStatus(std::uint32_t status);
    std::vector<plat::ScriptedAnswers::Shown> Boxes() const { return answers->shown(); }

    fs::path dir;
    std::unique_ptr<FakeMainWindow> main;
    plat::WindowHandle hidden = 0;
    std::shared_ptr<plat::ScriptedAnswers> answers;
    std::shared_ptr<std::atomic<int>> beeps = std::make_shared<std::atomic<int>>(0);
    std::function<void()> previousBeep;   // put back when the test ends
};

} // namespace acqtest
