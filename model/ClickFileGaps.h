// What a scan of a damaged click file could not read: the stretches between
// the point where reading stopped and the next section start found after
// it (or the end of the file), the search for that section start, and the
// one message that tells the user.
//
// The search is bounded: it looks at most kSectionSearchBytes past the
// point where reading stopped, so that a file with gigabytes of damage (a
// tail of zeros left by a crash) opens as fast as one without.
//
// Threads: the thread that owns the file (the GUI thread).
#pragma once
#include "platform/core/BoxMessage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class ClickFileScanReader;

inline constexpr std::uint64_t kSectionSearchBytes = std::uint64_t{64} << 20;

// Bytes [from, to) that the scan did not read.
struct ClickFileGap {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    std::uint32_t cutSection = 0;       // the section read when reading stopped; 0 none
    std::uint32_t resumedSection = 0;   // the section read from `to` on; 0: the gap runs to the end
};

// The offset of the first section start (a settings record whose header is
// plain, whose mask holds the section's time and only known blocks, and
// which lies whole within the file) that begins at or after from and within
// kSectionSearchBytes of it; nothing when there is none.
std::optional<std::uint64_t> FindSectionStart(ClickFileScanReader& reader, std::uint64_t from);

// The message that names the file and every stretch not read.
plat::BoxMessage UnreadPartsMessage(const std::filesystem::path& file, const std::vector<ClickFileGap>& gaps);
