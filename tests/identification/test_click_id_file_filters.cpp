// A click type's filter through the identification file, as the filter
// page sets and shows it.
#include "tests/session/test_identification_support.h"

#include "acquisition/windows/FilterPageFields.h"
#include "model/SettingsAccessors.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace idtest;

namespace {

TClickIdSettings Empty() { return TClickIdSettings(TClickIdSettings::NoFiles{}); }

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

// A type's filter keeps its Hz through the file whatever the rate when the
// file is read again: one set on the filter page at 192 kHz and read at
// 44.1 kHz, and one from a file written before the file kept the scale,
// read at 192 kHz, when 44.1 kHz comes in and after the file is written
// and read again.
TEST(ClickIdFile, FilterFrequenciesKeepTheirHzAtAnotherRate)
{
    TempFolders folders;
    const InputWaveFormat format = g_InputWaveFormat;
    const auto path = folders.Home() / "filters.ini";
    const auto highPass = [](const TClickIdSettings& s) {
        return ShowFilters(s.normalTypes.at(0)->FiltParms, SampleRateScale()).edit(IdcHighPass).shown;
    };
    const auto readAt = [&](std::uint32_t rate) {
        g_InputWaveFormat.samplesPerSec = rate;
        TClickIdSettings read = Empty();
        EXPECT_TRUE(read.ReadFile(path));
        return read;
    };

    g_InputWaveFormat.samplesPerSec = 192000;
    TClickIdSettings written = Empty();
    written.normalTypes = {NormalType("Set", 5)};
    AnalysisParams& filter = written.normalTypes[0]->FiltParms;
    PageInput in = ShowFilters(filter, SampleRateScale());
    in.type(IdcHighPass, "30000");
    ASSERT_FALSE(ReadFilters(in, {192000, SampleRateScale()}, filter));
    ASSERT_TRUE(written.WriteFile(path));
    EXPECT_EQ(highPass(readAt(44100)), "30000");

    WriteText(path, "[clickidnormal]\nCount=1\nType0=Old\n[ID_Normal_Old]\nCode=3\nFiltParms_HPFilter=20\n");
    const TClickIdSettings old = readAt(192000);
    EXPECT_EQ(highPass(old), "200");
    g_InputWaveFormat.samplesPerSec = 44100;
    EXPECT_EQ(highPass(old), "200");
    ASSERT_TRUE(old.WriteFile(path));
    EXPECT_EQ(highPass(readAt(44100)), "200");
    g_InputWaveFormat = format;
}
