// What the audio tests share: the test ALSA configuration (no sound card, no
// sound server), a window that records the messages posted to it, a pump
// that waits for them, and frame fixtures.
#pragma once
#include "platform/audio/AudioDevices.h"
#include "platform/audio/WaveBuffer.h"
#include "platform/audio/WaveMessages.h"
#include "platform/core/MessageCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

namespace fs = std::filesystem;

// Copies tests/fixtures/alsa/asound.conf into a temporary folder, with @DIR@
// replaced by that folder, and points ALSA_CONFIG_PATH at it. Once per test
// program, before the first ALSA call.
class SoundConfig {
public:
    static SoundConfig& get()
    {
        static SoundConfig config;
        return config;
    }
    fs::path captureFile() const { return dir_ / "capture.raw"; }
    fs::path playbackFile() const { return dir_ / "playback.raw"; }

private:
    SoundConfig()
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-audio-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::ifstream in(fs::path(VELMORA_FIXTURES) / "alsa" / "asound.conf");
        std::stringstream text;
        text << in.rdbuf();
        std::string config = text.str();
        for (auto at = config.find("@DIR@"); at != std::string::npos; at = config.find("@DIR@", at))
            config.replace(at, 5, dir_.string());
        std::ofstream(dir_ / "asound.conf") << config;
        setenv("ALSA_CONFIG_PATH", (dir_ / "asound.conf").c_str(), 1);
    }
    ~SoundConfig()
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

// The number of a configured device in the program's numbering.
inline std::int32_t deviceNumber(plat::AudioDirection direction, const std::string& name)
{
    const plat::AudioDevices devices = plat::AudioDevices::scan();
    const auto& list = devices.list(direction);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return static_cast<std::int32_t>(i);
    ADD_FAILURE() << "no device " << name;
    return -2;
}

struct Posted {
    std::uint32_t id;
    plat::WParam wParam;
    plat::LParam lParam;
};

// A window that keeps the wave devices' messages it gets (not the window's
// own, like WM_CREATE); `onMessage` may react to one.
class MessageLog : public plat::MessageWindow {
public:
    MessageLog() { create("audio test"); }
    ~MessageLog() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id < plat::MM_WOM_OPEN || id > plat::MM_WIM_DATA)
            return 0;
        messages.push_back({id, wParam, lParam});
        if (onMessage)
            onMessage(messages.back());
        return 0;
    }
    std::size_t count(std::uint32_t id) const
    {
        std::size_t n = 0;
        for (const Posted& message : messages)
            n += message.id == id;
        return n;
    }
    // The buffers of the completion messages with this id, in arrival order.
    std::vector<plat::WaveBuffer*> buffers(std::uint32_t id) const
    {
        std::vector<plat::WaveBuffer*> result;
        for (const Posted& message : messages)
            if (message.id == id)
                result.push_back(plat::completedBuffer(message.lParam));
        return result;
    }
    std::vector<Posted> messages;
    std::function<void(const Posted&)> onMessage;
};

// Handles the test thread's posted messages until the condition holds.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        plat::pumpWaitingMessages();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Frames that differ everywhere: frame n is (n * 7 + 1, -(n * 13) - 2) as
// 16-bit little-endian samples, so a frame out of place or a byte lost shows.
inline std::vector<std::uint8_t> frames(std::uint32_t first, std::uint32_t count)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count * 4u);
    for (std::uint32_t n = first; n < first + count; ++n)
        for (const auto sample : {static_cast<std::uint16_t>(n * 7u + 1u), static_cast<std::uint16_t>(0u - n * 13u - 2u)}) {
            bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
        }
    return bytes;
}

inline std::vector<std::uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

} // namespace soundtest
