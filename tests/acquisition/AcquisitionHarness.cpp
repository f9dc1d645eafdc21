/*
 * Builds WAV files byte by byte, works out what the circular buffer should hold for them, and
 * drives a live acquisition thread from the test thread. WriteWav and ExpectedFrames both take
 * their values from Sample, so buffer bytes can be checked without reading the file back. SetUp
 * learns the thread's hidden window from its first message, and Release, Query and GetBuffer need
 * that handle. Start and Stop only post a message, so a test has to wait for their effect, for
 * example with WaitForStatus.
 */
#include "AcquisitionHarness.h"

#include <chrono>
#include <fstream>

namespace acqtest {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, with Put16 placing the low byte first: 0x12345678 becomes 78 56 34 12, the order
// RIFF uses.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutId(std::vector<std::uint8_t>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

} // namespace

void WriteWav(const fs::path& path, const WavSpec& spec)
{
    const std::uint32_t bytesPerSample = spec.bits / 8;
    const std::uint32_t dataBytes = spec.frames * spec.channels * bytesPerSample;
    std::vector<std::uint8_t> out;
    PutId(out, "RIFF");
    // Placeholder: the RIFF size is known only when all chunks are written, and is then patched in
    // at offset 4.
    Put32(out, 0);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, spec.extensible ? 40 : 16);
    Put16(out, spec.extensible ? 0xFFFE : spec.formatTag);
    Put16(out, spec.channels);
    Put32(out, spec.rate);
    Put32(out, spec.rate * spec.channels * bytesPerSample);
    Put16(out, static_cast<std::uint16_t>(spec.blockAlign >= 0 ? spec.blockAlign : spec.channels * bytesPerSample));
    Put16(out, spec.bits);
    if (spec.extensible) {
        Put16(out, 22);
        Put16(out, spec.bits);
        Put32(out, 0);
        Put16(out, spec.subFormat);
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        out.insert(out.end(), rest, rest + 14);
    }
    PutId(out, "data");
    Put32(out, spec.dataSizeZero ? 0 : dataBytes + spec.extraDataSize);
    // The shift alternates between 0 and 8, so a 16-bit sample gives its low byte, then its high
    // byte. With 8 bits only the low byte is written; 24 and 32 bits repeat the pair as filler of
    // the right length.
    for (std::uint32_t n = 0; n < spec.frames; ++n)
        for (std::uint32_t c = 0; c < spec.channels; ++c)
            for (std::uint32_t b = 0; b < bytesPerSample; ++b)
                out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(Sample(n, c)) >> (8 * (b % 2))));
    if (spec.trailingList) {
        PutId(out, "LIST");
        Put32(out, 12);
        PutId(out, "INFO");
        PutId(out, "ICMT");
        Put32(out, 4);
        PutId(out, "abc");
    }
    const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    soundtest::writeFile(path, out);
}

std::vector<std::uint8_t> ExpectedFrames(std::uint32_t first, std::uint32_t count, std::uint32_t channels,
                                         std::uint32_t left, std::uint32_t right)
{
    // A mono file has only channel 0, so both halves of the 4-byte frame repeat it, whatever
    // channels were asked for.
    if (channels == 1)
        right = left = 0;
    std::vector<std::uint8_t> out;
    for (std::uint32_t n = first; n < first + count; ++n) {
        Put16(out, static_cast<std::uint16_t>(Sample(n, left)));
        Put16(out, static_cast<std::uint16_t>(Sample(n, right)));
    }
    return out;
}

void AcquisitionTest::SetUp()
{
    soundtest::SoundConfig::get();
    dir = fs::temp_directory_path() / ("velmora-acq-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    answers = std::make_shared<plat::ScriptedAnswers>();
    plat::installUiServices(answers);
    previousBeep = plat::installMessageBeep([counter = beeps] { ++*counter; });
    main = std::make_unique<FakeMainWindow>();
    // The message boxes and beeps are redirected before the thread starts, so that nothing it
    // shows early escapes the recording. The main window must exist too, as the thread posts its
    // hidden window there.
    AdcCreateThread(main->handle());
    ASSERT_TRUE(soundtest::pumpUntil([&] { return main->count(AdcMsgWindow) == 1; }));
    hidden = static_cast<plat::WindowHandle>(main->posted.front().lParam);
}

void AcquisitionTest::TearDown()
{
    // The thread goes first because it posts to the main window; messages still waiting are then
    // delivered while that window exists.
    AdcEndThread();
    plat::pumpWaitingMessages();
    main.reset();
    CloseWavFile();
    plat::installMessageBeep(std::move(previousBeep));
    plat::installUiServices(nullptr);
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    LockedStore(g_InputWaveFormat, InputWaveFormat{});
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void AcquisitionTest::Configure(std::uint32_t deviceType, std::uint32_t bufferSeconds)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputDeviceParams.deviceType = deviceType;
    g_InputDeviceParams.bufferSeconds = bufferSeconds;
}

void AcquisitionTest::OpenWav(const fs::path& path)
{
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", path.c_str());
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(OpenWavFile(), WavFileOpened) << path;
}

void AcquisitionTest::Start()
{
    plat::postThreadMessage(g_AdcThreadId, AdcMsgStart);
}

void AcquisitionTest::Stop()
{
    plat::postThreadMessage(g_AdcThreadId, AdcMsgStop);
}

std::uint32_t AcquisitionTest::Release()
{
    return static_cast<std::uint32_t>(plat::sendMessage(hidden, AdcMsgRelease));
}

std::uint32_t AcquisitionTest::Query(AdcQueryBlock* block)
{
    return static_cast<std::uint32_t>(plat::sendMessage(hidden, AdcMsgQuery, 0, reinterpret_cast<plat::LParam>(block)));
}

AdcBufferInfo AcquisitionTest::GetBuffer(plat::LResult* result)
{
    AdcBufferInfo info;
    const plat::LResult r = plat::sendMessage(hidden, AdcMsgGetBuffer, 0, reinterpret_cast<plat::LParam>(&info));
    if (result)
        *result = r;
    return info;
}

bool AcquisitionTest::WaitForStatus(std::uint32_t status)
{
    // The posted status is compared first, so the thread is queried only once the main window's
    // last status matches.
    return soundtest::pumpUntil([&] {
        const auto statuses = main->statuses();
        return !statuses.empty() && statuses.back() == status && Query() == status;
    });
}

} // namespace acqtest
