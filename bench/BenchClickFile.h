// Click files for the benchmarks: one section of clicks of 32 samples,
// 200 samples apart, written once to $TMPDIR and kept for later runs
// (1,000,000 clicks make about 164 MB), and the scan that opening such a
// file starts with, timed on its own.
#pragma once
#include "model/ClickFileScan.h"
#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace benchfile {

inline constexpr std::uint16_t kSamples = 32;

inline std::filesystem::path ClickFile(std::uint32_t clicks)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("velmora-bench-clicks-" + std::to_string(clicks) + ".clk");
    const std::uintmax_t clickBytes = sizeof(ClickHeader) + 4u * kSamples;
    g_SectionTime.durationSamples = 1000 + clicks * 200;   // a section that ended well
    const std::vector<unsigned char> section = BuildSettingsRecord(0x2A807B);
    const std::uintmax_t expected = sizeof(ClickFileHeader) + section.size() + clicks * clickBytes;
    std::error_code error;
    if (std::filesystem::file_size(path, error) == expected)
        return path;

    BinaryFile file(path, BinaryFile::Mode::CreateAlways);
    ClickFileHeader header;
    file.write(&header, sizeof header);
    file.write(section.data(), section.size());
    std::vector<unsigned char> block;
    for (std::uint32_t i = 0; i < clicks; ++i) {
        ClickHeader click;
        click.ClickNumber = static_cast<std::uint16_t>(i);
        click.StartSample = 1000 + i * 200;
        click.Samples = kSamples;
        click.Peak0 = 1000;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&click);
        block.insert(block.end(), bytes, bytes + sizeof click);
        block.resize(block.size() + 4u * kSamples, static_cast<unsigned char>(i));
        if (block.size() > (1u << 20)) {
            file.write(block.data(), block.size());
            block.clear();
        }
    }
    file.write(block.data(), block.size());
    return path;
}

// Forgets what a scan made.
inline void ForgetScan()
{
    GPSTHING::DeleteAll();
    PlotThing::DeleteAll();
    DeleteAllSections();
}

// One scan of the file, as opening it runs it; false when it did not find
// every click.
inline bool Scan(const std::filesystem::path& path, std::uint32_t clicks)
{
    ClickFileStream file(path, BinaryFile::Mode::ReadOnly);
    ScanClickFile(file, plat::boxesOver(0), false);
    return g_FileClickCount == clicks;
}

// The fastest of a few scans, in seconds, with what they made forgotten.
inline double FastestScanSeconds(const std::filesystem::path& path, std::uint32_t clicks, int runs = 5)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Scan(path, clicks);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ForgetScan();
    }
    return best;
}

} // namespace benchfile
