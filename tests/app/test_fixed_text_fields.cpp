// Text fields of a fixed size read from files (settings blocks, the pipe
// program's settings, WAV headers) that fill their whole size without a zero
// byte: each reader takes the field's bytes and not one past it (the
// sanitizers see any read beyond), from the program's start on.
#include "AppTestSupport.h"

#include "acquisition/AdcPipeProgram.h"
#include "acquisition/OpenWavFile.h"
#include "acquisition/PipeSettings.h"
#include "app/SonadexMDIClient.h"
#include "model/DefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/WavHeader.h"
#include "session/EffortDatabase.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

class FixedTextFields : public AppFixture {
protected:
    void TearDown() override
    {
        ResetAllSettings();
        g_PipeSettings = PipeSettings{};
        AppFixture::TearDown();
    }
};

template <std::size_t Size>
void Fill(char (&field)[Size], char letter)
{
    std::memset(field, letter, Size);
}

TEST_F(FixedTextFields, FieldsWithoutAZeroByteAreReadUpToTheirSize)
{
    // Stored in the defaults file, read back when the program starts. The
    // click-file block holds no zero byte at all.
    std::memset(static_cast<void*>(&g_FileOptionParams), 'f', sizeof g_FileOptionParams);
    Fill(g_FileOptionParams.initials, 'I');
    std::memset(static_cast<void*>(&g_WavInputName), 'w', sizeof g_WavInputName);
    Fill(g_TextOutputParams.timeFormat, 'y');
    Fill(g_StatusDbParams.path, 'p');
    ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    ResetAllSettings();

    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    EXPECT_EQ(g_OutputFolder, std::string(260, 'f'));

    int effort = 0;
    struct Reader {
        const char* field;
        std::function<void()> read;
        std::function<bool()> right;
    };
    const Reader readers[] = {
        {"click-file initials and folder",
         [&] { client.MakeDateTimeFileName(plat::SystemTime{2023, 6, 4, 1, 12, 9, 30, 0}); },
         [] { return g_ClickFileFinalName.rfind(std::string(260, 'f') + "/IIII", 0) == 0; }},
        {"WAV input name", [] { OpenWavFile(); },
         [this] { return Shown() == std::vector<std::string>{"Error|Can't open input file " + std::string(260, 'w')}; }},
        {"pipe program", [] {
             PipeSettings settings;
             Fill(settings.programName, 'x');
             FindOrStartAdcPipe(settings);
         },
         [this] { return Shown().size() == 1 && Shown()[0] == "Error|Can't find ADC Pipe Programme"; }},
        {"effort database path", [&] {
             effort = OpenEffortDatabase(0);
             CloseEffortDatabase();
         },
         [&] { return effort != 0; }},
        {"WAV recording time", [] {
             WavHeader header;
             Fill(header.icrdText, '1');
             plat::SystemTime time{};
             plat::messageBoxes(0, GetWavStartTime(header, 2, time));
         },
         [] { return true; }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.field);
        answers_->clear();
        reader.read();
        EXPECT_TRUE(reader.right()) << (Shown().empty() ? std::string() : Shown()[0]);
    }
}

} // namespace
