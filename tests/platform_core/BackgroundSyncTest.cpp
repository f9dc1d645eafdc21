#include "platform/files/BackgroundSync.h"
#include "tests/platform_core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace

// The writer closes or removes its file at once, asks again and again
// (taken into the flush still waiting) or hands over nothing usable: every
// flush ends, no descriptor of ours stays open, and the bytes are the ones
// written.
TEST(BackgroundSync, FlushesOfClosedAndRemovedFilesEndWithoutADescriptorLeft)
{
    testing_core::ScratchFolder scratch;
    plat::syncInBackground(-1);
    plat::waitForBackgroundSyncs();
    const std::size_t before = OpenDescriptors();

    const std::string block(256 * 1024, 'c');
    std::vector<std::filesystem::path> kept;
    for (int file = 0; file < 4; ++file) {
        const std::filesystem::path path = scratch / ("file" + std::to_string(file) + ".clk");
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        for (int part = 0; part < 4; ++part) {
            ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
            plat::syncInBackground(fd);
        }
        ::close(fd);
        plat::syncInBackground(fd);   // a number no longer open
        if (file % 2)
            std::filesystem::remove(path);
        else
            kept.push_back(path);
    }
    plat::waitForBackgroundSyncs();

    EXPECT_EQ(OpenDescriptors(), before);
    for (const auto& path : kept)
        EXPECT_EQ(std::filesystem::file_size(path), 4 * block.size()) << path;
}
