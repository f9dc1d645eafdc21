// Shared set-up of the settings tests: a private settings folder per test
// ($VELMORA_HOME), message boxes recorded instead of shown, every block back
// to its built-in defaults and no click file open.
#pragma once
#include "model/BinaryFile.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace settings_test {

using Bytes = std::vector<unsigned char>;

// Gives an empty vector when the file cannot be opened, so callers check the size before they look
// at offsets.
inline Bytes readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content: writing a shortened record really shortens the file.
inline void writeAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the bytes, so the offset need not be aligned. The caller makes sure that offset plus the
// size of T stays within the vector; nothing is checked here.
template <class T>
T valueAt(const Bytes& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The counterpart of valueAt, under the same condition. It overwrites and never grows the vector,
// so the record must have its full size beforehand.
template <class T>
void putAt(Bytes& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A file holding one settings record of mask made from the present blocks.
inline Bytes writeRecordFile(const std::filesystem::path& path, std::uint32_t mask)
{
    BinaryFile file(path, BinaryFile::Mode::CreateAlways);
    // A failed expectation does not stop the helper; the bytes are still returned and the test
    // goes on.
    EXPECT_EQ(WriteSettingsRecord(mask, &file), mask);
    file.close();
    return readAll(path);
}

// The stored bytes of a block's global.
template <class Block>
Bytes bytesOf(const Block& block, std::size_t size = sizeof(Block))
{
    // A caller's size must not exceed that of the block, as the copy would run past its end.
    Bytes bytes(size);
    std::memcpy(bytes.data(), &block, size);
    return bytes;
}

// Derived fixtures that override SetUp or TearDown must call these versions: first when setting
// up, last when cleaning up.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep test processes running side by side out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run under the same name may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ::setenv("VELMORA_HOME", folder_.c_str(), 1);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        // The earlier services are kept so that TearDown can put them back; otherwise later tests
        // would go on recording into this one's answers.
        previous_ = plat::installUiServices(answers_);
        SetConfigurationName("");
        InitSettingsRecords();
        g_ClickFilePath.clear();
    }

    void TearDown() override
    {
        plat::installUiServices(previous_);
        g_ClickFilePath.clear();
        SetConfigurationName("");
        // The blocks are globals that outlive the test, so they are reset for whatever runs next
        // in the process.
        InitSettingsRecords();
        std::error_code ignored;
        // Gives the owner full rights again in case a test took them away, as the removal could
        // fail without them. Errors go into the ignored code instead of being thrown.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::vector<plat::ScriptedAnswers::Shown> shown() const { return answers_->shown(); }

    std::filesystem::path folder_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
};

} // namespace settings_test
