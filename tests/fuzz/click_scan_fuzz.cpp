// Feeds arbitrary bytes as a click file to everything that reads one: the
// opening of a file (its format version checked, an old version converted
// in place, the scan into sections), and the model side of loading a
// section's clicks for the displays (the section's stored settings, then
// each click's header, waveform, filtered waveform and, for a click stored
// unprocessed, the second-level measures, made with those settings). On
// any input it must end without a crash, a hang, undefined behaviour or a
// read outside the file; a file that cannot be opened or converted must be
// left byte for byte as it was.
//
// The corpus replay runs under ctest. To fuzz longer (clang build):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELMORA_FUZZ=ON
//   cmake --build build-fuzz --target click_scan_fuzz
//   mkdir -p /tmp/scan-corpus && cp tests/fuzz/corpus/click_scan_fuzz/* /tmp/scan-corpus/
//   build-fuzz/tests/fuzz/click_scan_fuzz -max_total_time=600 -max_len=65536 -timeout=10 /tmp/scan-corpus
#include "FuzzSupport.h"
#include "model/ClickFileScan.h"
#include "model/ClickFileScanReader.h"
#include "model/ClickFileStream.h"
#include "model/GpsThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SecondLevelTests.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Clicks loaded per section: enough to reach every kind of record a
// section holds, few enough to keep each run short.
constexpr int kClicksPerSection = 64;

const fs::path& Folder()
{
    static const fs::path folder = fuzzsupport::PrivateFolder("click_scan_fuzz");
    return folder;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The displays' load of one section: its settings become those in force,
// then the records from its start to the next section start, walked as the
// loader walks them (those the scan accepted), each click made from its
// stored header and given its waveform and measures.
void LoadSection(ClickFileStream& file, SectionPoint* section)
{
    g_CurrentSection = section;
    ReadSectionSettings(0xFFFFFFFFu, section, kCurrentFormatVersion);
    ClickFileScanReader reader(file);
    std::uint64_t offset = section->fileOffset;
    int clicks = 0;
    while (const auto record = reader.acceptedRecordAt(offset)) {
        const ClickHeader& header = record->header;
        if (offset != section->fileOffset && header.KindOf() == RecordKind::Settings)
            break;
        if (header.KindOf() == RecordKind::Click && clicks++ < kClicksPerSection) {
            OldClick* click = OldClick::OldClickFromFile(offset);
            click->HeaderSet(1) = header;
            click->GetWave();
            click->GetFilteredWave();
            if (header.Flags & ClickFlagUnprocessed)
                SecondLevelTrigger(*click, false);
            delete click;
        }
        offset = record->next;
    }
    g_CurrentSection = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::SilenceMessageBoxes();
    ResetAllSettings();

    const fs::path path = Folder() / "fuzz.clk";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }
    {
        ClickFileStream file(path, BinaryFile::Mode::ReadWrite);
        if (!file.isOpen())
            std::abort();
        g_ClickFile = &file;
        const bool opened = AnalyseClickFile(plat::boxesOver(0), false);
        g_ClickFile = nullptr;
        // A file refused, or whose conversion failed, keeps every byte.
        if (!opened && ReadAll(path) != std::vector<std::uint8_t>(data, data + size))
            std::abort();

        // Whatever was found must hang together.
        std::uint32_t clicks = 0;
        for (SectionPoint* s = FirstSection(); s; s = SectionNext(s))
            clicks += s->clicks;
        if (opened && (clicks != g_FileClickCount || PlotThing::Count() > clicks))
            std::abort();

        if (opened && file.isOpen()) {
            g_ClickFile = &file;
            for (SectionPoint* s = FirstSection(); s; s = SectionNext(s))
                LoadSection(file, s);
            g_ClickFile = nullptr;
        }
        for (const GPSTHING* fix = GPSTHING::First(); fix; fix = GPSTHING::Next(fix)) {
            GPSINFO position;
            GPSTHING::PositionAt(fix->seconds, position);
            GPSTHING::PositionText(fix->fix);
        }
    }
    GPSTHING::DeleteAll();
    PlotThing::DeleteAll();
    DeleteAllSections();
    return 0;
}
