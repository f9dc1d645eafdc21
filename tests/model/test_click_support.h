// Shared set-up of the click tests: an open click file in a temporary folder,
// the application mode and the event storage of a test, and clicks made the
// way the detector makes them.
#pragma once
#include "model/ClickFileStream.h"
#include "model/ClickList.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace clicktest {

// A click file with its 18-byte header, open as g_ClickFile for the test's life.
class TempClickFile {
public:
    TempClickFile()
    {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-clicks-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "test.clk";
        file_ = std::make_unique<ClickFileStream>(path_, BinaryFile::Mode::CreateAlways);
        ClickFileHeader header;
        file_->write(&header, sizeof header);
        g_ClickFile = file_.get();
        g_FileClickCount = 0;
    }
    ~TempClickFile()
    {
        OldClick::DeleteAll();
        g_ClickFile = nullptr;
        file_.reset();
        std::filesystem::remove_all(dir_);
    }
    ClickFileStream& file() { return *file_; }
    std::vector<char> bytes() const
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path dir_, path_;
    std::unique_ptr<ClickFileStream> file_;
};

// The application mode and event storage of a test.
class ModeAndStorage {
public:
    ModeAndStorage(int mode, std::uint32_t storage) : storage_(g_EventStorageParams.storage)
    {
        plat::installApplicationMode([mode] { return mode; });
        g_EventStorageParams.storage = storage;
    }
    ~ModeAndStorage()
    {
        plat::installApplicationMode(nullptr);
        g_EventStorageParams.storage = storage_;
    }

private:
    std::uint32_t storage_;
};

// A click of n frames starting at `start`, channel 0 counting up from `seed`,
// channel 1 counting down, made by the detector's path.
inline std::unique_ptr<OldClick> MakeClick(std::uint32_t start, std::uint16_t n, std::int32_t number, int seed = 1)
{
    std::vector<std::int16_t> ring(std::size_t{2} * n);
    for (std::size_t i = 0; i < n; ++i) {
        ring[2 * i] = static_cast<std::int16_t>(seed + static_cast<int>(i));
        ring[2 * i + 1] = static_cast<std::int16_t>(-seed - static_cast<int>(i));
    }
    NewClick open;
    open.Set(ring.data(), start);
    auto click = open.MakeOldClick(ring.data(), static_cast<std::uint32_t>(ring.size()), n, 3, number);
    click->HeaderSet(1).Peak0 = 100;
    click->HeaderSet(1).Peak1 = 100;
    return click;
}

// Links a made click as the newest; the list owns it from then on.
inline OldClick* LinkClick(std::uint32_t start, std::uint16_t n, std::int32_t number, int seed = 1)
{
    OldClick* click = MakeClick(start, n, number, seed).release();
    click->LinkAsNewest();
    return click;
}

// The clicks of the list from the oldest, by number, checking the links both ways.
inline std::vector<int> ListNumbers()
{
    std::vector<int> numbers;
    OldClick* previous = nullptr;
    for (OldClick* c = OldClick::Oldest(); c; c = c->Newer()) {
        EXPECT_EQ(c->Older(), previous);
        numbers.push_back(c->Number());
        previous = c;
    }
    EXPECT_EQ(OldClick::Newest(), previous);
    return numbers;
}

} // namespace clicktest
