// The file dialogs of click files: Open and Save As offer click files once,
// in the output folder, the Save dialog proposing the file's final name; and
// the toolkit's own Open dialog as the user sees it.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/GuiUiServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

namespace {

namespace fs = std::filesystem;

// Runs the File commands of a started program whose click folder is a new directory under the
// test's home. One test answers the dialogs through the recording UI services and compares the
// requests they kept; the other puts the real toolkit services in for a single call and reads the
// dialog from a timer. Both work on the program's global settings and open file, which the
// teardown closes and resets before the base fixture goes.
class ClickFileDialog : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app_ = StartApp();
        folder_ = home_ / "clicks";
        fs::create_directories(folder_);
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder_.c_str());
        g_OutputFolder = folder_.string();
        g_InputDeviceParams.deviceType = 1;
        answers_->clear();
    }
    void TearDown() override
    {
        if (g_ClickFile)
            app_->MDIClient()->CloseClickFile();
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }

    std::unique_ptr<TSonadexApp> app_;
    fs::path folder_;
};

TEST_F(ClickFileDialog, OpenAndSaveAsOfferClickFilesOnce)
{
    TSonadexMDIClient& client = *app_->MDIClient();
    answers_->answerFile(std::nullopt);
    // The cancelled Open comes first; New then makes the file that Save As needs, and its final
    // name is copied for the comparison.
    client.CmFileOpen();
    client.CmFileNew();
    const std::string finalName = g_ClickFileFinalName;
    answers_->answerFile(std::nullopt);
    client.CmFileSaveAs();

    const std::vector<plat::FileDialogRequest> requests = answers_->fileRequests();
    ASSERT_EQ(requests.size(), 2u);
    const struct {
        const char* what;
        bool save;
        std::string fileName;
    } expected[] = {{"Open", false, ""}, {"Save As", true, finalName}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        // Comparing the whole list, not just its first entry, makes a repeated filter fail.
        EXPECT_EQ(plat::GuiUiServices::nameFilters(requests[i].filter), std::vector<std::string>{"Click files (*.clk)"});
        EXPECT_EQ(requests[i].save, expected[i].save);
        EXPECT_EQ(requests[i].fileName, expected[i].fileName);
        EXPECT_EQ(requests[i].folder, folder_.string());
        EXPECT_EQ(requests[i].defaultExtension, "CLK");
    }
}

// The toolkit's Open dialog names click files once.
TEST_F(ClickFileDialog, TheOpenDialogShowsOneClickFileFilter)
{
    std::string filters;
    // Queued before the command because CmFileOpen blocks in the modal dialog; the timer fires
    // inside that loop, and reject lets the call return.
    QTimer::singleShot(50, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters().join('|').toStdString();
        files->grab().save(QString(VELMORA_BUILD_DIR) + "/app_click_file_open_dialog.png");
        files->reject();
    });
    plat::installUiServices(std::make_shared<plat::GuiUiServices>());
    app_->MDIClient()->CmFileOpen();
    plat::installUiServices(answers_);
    // Still empty had the timer never found the dialog, so this also proves that it was shown.
    EXPECT_EQ(filters, "Click files (*.clk)");
    EXPECT_FALSE(g_ClickFile);
}

} // namespace
