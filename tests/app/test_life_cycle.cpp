// The click-file life cycle through the program: saving without ever
// replacing a file the user did not agree to lose, the close prompts and a
// file another program holds, as a writer or as a viewer.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/ClickFileStream.h"
#include "model/SettingsRecord.h"
#include "session/ClickFileLock.h"
#include "tests/support/UserFilePermissions.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A click file of one empty section.
void WriteOneSectionFile(const fs::path& path)
{
    ClickFileStream file(path.string(), BinaryFile::Mode::CreateAlways);
    const ClickFileHeader header;
    file.write(&header, sizeof header);
    g_SectionTime.durationSamples = 44100;
    AppendSettingsRecord(0x2A807B, &file);
}

std::string FileText(const fs::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class LifeCycle : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        folder_ = (home_ / "clicks").string();
    }
    void TearDown() override
    {
        ResetAllSettings();
        AppFixture::TearDown();
    }
    void UseFolder()
    {
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder_.c_str());
        g_OutputFolder = folder_;
        g_InputDeviceParams.deviceType = 1;
    }
    // A new file with one section started in it.
    void NewFileWithASection(TSonadexMDIClient& client)
    {
        client.CmFileNew();
        ASSERT_TRUE(g_ClickFile);
        client.StartSection();
        ASSERT_EQ(SectionCount(), 1u);
    }
    std::string folder_;
};

TEST_F(LifeCycle, SavingNeverReplacesAFileWithoutConsent)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    UseFolder();
    NewFileWithASection(client);
    const std::string temporary = g_ClickFilePath;
    const std::string finalName = g_ClickFileFinalName;
    EXPECT_EQ(temporary, folder_ + "/noname00.clk");
    // Another file takes the final name before this one is saved.
    std::ofstream(finalName) << "precious";
    client.CmFileClose();   // saves silently under a free name, then closes
    EXPECT_FALSE(g_ClickFile);
    EXPECT_EQ(FileText(finalName), "precious");
    const std::string suffixed = finalName.substr(0, finalName.size() - 4) + "AA.clk";
    EXPECT_TRUE(fs::exists(suffixed));
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(answers_->shown().empty() || Shown().front().rfind("Velmora Click|Creating", 0) == 0);

    // Save As: the name chosen (and confirmed) in the Save dialog replaces.
    NewFileWithASection(client);
    answers_->answerFile(finalName);
    client.CmFileSaveAs();
    EXPECT_EQ(g_ClickFilePath, finalName);
    EXPECT_NE(FileText(finalName), "precious");
    EXPECT_TRUE(client.CloseClickFile());
}

TEST_F(LifeCycle, ClosePromptsAndEmptyFiles)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    UseFolder();

    // No section: deleted without a question.
    client.CmFileNew();
    const std::string empty = g_ClickFilePath;
    answers_->clear();
    EXPECT_TRUE(client.CloseClickFile());
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(fs::exists(empty));

    // Cancel keeps it open; No then No keeps it; No then Yes discards it.
    NewFileWithASection(client);
    const std::string recorded = g_ClickFilePath;
    const std::string saveText = "Velmora Click - File Close|Save File " + g_ClickFileFinalName;
    answers_->clear();
    answers_->answerBox(plat::IDCANCEL);
    EXPECT_FALSE(client.CloseClickFile());
    answers_->answerBox(plat::IDNO);
    answers_->answerBox(plat::IDNO);
    EXPECT_FALSE(client.CloseClickFile());
    EXPECT_TRUE(g_ClickFile);
    EXPECT_EQ(Shown(), (std::vector<std::string>{saveText, saveText,
                                                 "Velmora Click - File Close|Do you really want to discard the file " +
                                                     recorded}));
    EXPECT_TRUE(DiscardClickFile(client));
    EXPECT_FALSE(fs::exists(recorded));

    // Yes saves under the name the Save dialog offers, the final name.
    NewFileWithASection(client);
    const std::string finalName = g_ClickFileFinalName;
    answers_->answerBox(plat::IDYES);
    answers_->answerFile(finalName);
    EXPECT_TRUE(client.CloseClickFile());
    EXPECT_TRUE(fs::exists(finalName));

    // Opened: locked and left alone by Save As; a file with no section
    // leaves nothing open and is not touched.
    answers_->clear();
    client.OpenClickFile(finalName, true);
    ASSERT_TRUE(g_ClickFile) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(g_FileLocked);
    answers_->clear();
    client.CmFileSaveAs();
    EXPECT_TRUE(answers_->fileRequests().empty());
    EXPECT_EQ(g_ClickFilePath, finalName);
    EXPECT_TRUE(client.CloseClickFile());
    EXPECT_TRUE(fs::exists(finalName));

    const fs::path headerOnly = home_ / "header.clk";
    std::string header(18, '\0');
    header[16] = 5;   // the present format version
    std::ofstream(headerOnly).write(header.data(), 18);
    answers_->clear();
    client.OpenClickFile(headerOnly.string(), true);
    EXPECT_FALSE(g_ClickFile);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Warning|No data in file"});
    EXPECT_EQ(fs::file_size(headerOnly), 18u);
    EXPECT_EQ(app->GetMode(), 1);
}

// Another program holds a file as a writer (exclusively) or as a viewer
// (shared). A file that may only be read opens beside other viewers; every
// other hold refuses the file with the message about another program.
TEST_F(LifeCycle, AFileHeldByAnotherProgramIsRefusedUnlessBothOnlyView)
{
    auto app = StartApp();
    const UserFilePermissions asUser;
    using Kind = ClickFileLock::Kind;
    const struct {
        const char* what;
        bool readOnly;
        Kind hold;
        bool opens;
    } cases[] = {
        {"writable, held by a writer", false, Kind::Exclusive, false},
        {"writable, held by a viewer", false, Kind::Shared, false},
        {"read-only, held by a writer", true, Kind::Exclusive, false},
        {"read-only, held by a viewer", true, Kind::Shared, true},
    };
    const fs::path file = home_ / "held.clk";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        WriteOneSectionFile(file);
        if (c.readOnly)
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            ClickFileLock lock;
            const char ok = lock.acquire(file.string(), c.hold) ? 1 : 0;
            (void)::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        char ok = 0;
        ASSERT_EQ(::read(ready[0], &ok, 1), 1);
        ASSERT_EQ(ok, 1);
        answers_->clear();
        app->MDIClient()->OpenClickFile(file.string(), true);
        if (c.opens) {
            EXPECT_TRUE(g_ClickFile);
            EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
            EXPECT_TRUE(app->MDIClient()->CloseClickFile());
        } else {
            EXPECT_FALSE(g_ClickFile);
            EXPECT_EQ(Shown(), std::vector<std::string>{"File Open|Error opening file " + file.string() +
                                                        ". \nIt is possibly locked by another program."});
        }
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
}

} // namespace
