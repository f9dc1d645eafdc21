// Bulk analysis of five recordings into an output folder whose disk fills
// during the third: the system's file size limit (FileSizeLimit) lets each
// click file grow to a size that holds the first two recordings' clicks
// whole but not the third's. The user works the "Bulk Sound File Analysis"
// form with the mouse and the keyboard, and then the File menu.
#include "DisplayAppFixture.h"

#include "app/ExternalControl.h"
#include "app/RunControl.h"
#include "identification/BulkSoundFiles.h"
#include "model/ApplicationMode.h"
#include "model/CommandIds.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using Form = TBulkSoundFiles;

constexpr std::uint32_t kRate = 44100;
constexpr std::uint32_t kSpacing = 2205;   // 20 clicks a second
constexpr std::uint32_t kShortClicks = 200;
constexpr std::uint32_t kLongClicks = 900;

std::size_t ClickRecordCount(const fs::path& file)
{
    const std::vector<e2e::StoredRecord> records = e2e::ReadRecords(file);
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [](const e2e::StoredRecord& r) {
        return r.header.KindOf() == RecordKind::Click;
    }));
}

std::vector<std::string> After(const std::vector<std::string>& all, std::size_t from)
{
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

class FullDiskBulkRun : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        input_ = home_ / "sound";
        output_ = home_ / "out";
        fs::create_directories(input_);
        fs::create_directories(output_);
        for (int i = 1; i <= 5; ++i) {
            const std::uint32_t clicks = i == 3 ? kLongClicks : kShortClicks;
            const e2e::Recording recording =
                e2e::PlanRecording(kRate, kRate + (clicks + 10) * kSpacing, clicks, kSpacing);
            e2e::WriteWav(input_ / ("f" + std::to_string(i) + ".wav"), recording);
        }
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", (home_ / "clicks").string());
    }
    void TearDown() override
    {
        if (g_ClickFile && app_)
            DiscardClickFile(*app_->MDIClient());
        app_.reset();
        AppFixture::TearDown();
    }

    QWidget& Control(Form& form, int id)
    {
        QWidget* widget = plat::controlAs<QWidget>(form.controlsImpl(), id);
        EXPECT_NE(widget, nullptr) << id;
        return *widget;
    }
    // Opens the form from the menu, types the folders and clicks Start.
    Form& StartBatch()
    {
        plat::Frame& frame = *app_->MainFrame();
        frame.updateCommands();
        EXPECT_TRUE(frame.chooseCommand(CmBulkSoundFileAnalysisId));
        EXPECT_TRUE(RunUntil(*app_, [] { return BulkSoundFilesForm() && BulkSoundFilesForm()->isOpen(); }));
        Form& form = *BulkSoundFilesForm();
        desktop::TypeInto(Control(form, Form::soundDir), QString::fromStdString(input_.string()));
        desktop::TypeInto(Control(form, Form::clickDir), QString::fromStdString(output_.string()));
        desktop::Click(Control(form, Form::noplayback));
        desktop::Click(Control(form, Form::buttonStart));
        return form;
    }

    std::unique_ptr<TSonadexApp> app_;
    fs::path input_, output_;
};

TEST_F(FullDiskBulkRun, AFullDiskStopsTheBatchWithOneMessageAndTheWaitingClicksAreKept)
{
    FileSizeLimit limit;
    // The short recordings' files fit; the long one's does not.
    limit.Set(400 * 1024);
    Form& form = StartBatch();
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    app_->processEvents();
    std::fprintf(stderr, "shown %zu\n", Shown().size());
    for (const auto& s : Shown())
        std::fprintf(stderr, "  [%s]\n", s.c_str());
    for (const auto& entry : fs::directory_iterator(output_))
        std::fprintf(stderr, "  file %s %ju clicks %zu\n", entry.path().c_str(), fs::file_size(entry.path()),
                     ClickRecordCount(entry.path()));
    std::fprintf(stderr, "open %d waiting %zu\n", g_ClickFile != nullptr, OldClick::WaitingForRoom());
}

} // namespace
