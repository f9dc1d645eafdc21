// Bulk analysis of five recordings into an output folder whose disk fills
// during the third: the system's file size limit (FileSizeLimit) lets each
// click file grow to a size that holds the first two recordings' clicks
// whole but not the third's. The user works the "Bulk Sound File Analysis"
// form with the mouse and the keyboard, and then the File menu.
#include "BulkFormFixture.h"

#include "model/OldClick.h"
#include "model/SectionPoint.h"
#include "platform/ui/PressKeys.h"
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

std::vector<std::string> ClickFileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".clk")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "1 click", "2 clicks".
std::string Clicks(std::size_t count) { return std::to_string(count) + (count == 1 ? " click" : " clicks"); }

class FullDiskBulkRun : public BulkFormFixture {
protected:
    void SetUp() override
    {
        BulkFormFixture::SetUp();
        for (const char* name : {"f1.wav", "f2.wav", "f3.wav", "f4.wav", "f5.wav"}) {
            const std::uint32_t clicks = std::string(name) == "f3.wav" ? kLongClicks : kShortClicks;
            const e2e::Recording recording =
                e2e::PlanRecording(kRate, kRate + (clicks + 10) * kSpacing, clicks, kSpacing);
            e2e::WriteWav(input_ / name, recording);
        }
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", (home_ / "clicks").string());
    }
};

// The disk fills during the third of five recordings: the batch stops with
// one message, the first two click files are whole, the third keeps what
// fitted and the program keeps the rest in memory; the form can be used
// again. A Close and an Exit without room each ask once and leave the file
// open; with room a Save writes every kept click once, and Exit ends the
// program without a question.
TEST_F(FullDiskBulkRun, AFullDiskStopsTheBatchWithOneMessageAndKeepsTheClicksForASaveWithRoom)
{
    FileSizeLimit limit;
    // Each file may grow to twice what a short recording's clicks take.
    limit.Set(320 * 1024);
    const std::size_t shownAtStart = Shown().size();
    Form& form = StartBatch();
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    app_->processEvents();

    const fs::path full = output_ / "f3.clk";
    const std::size_t stored = ClickRecordCount(full);
    const std::size_t waiting = OldClick::WaitingForRoom();
    EXPECT_GT(stored, kShortClicks);
    EXPECT_GT(waiting, 0u);
    std::vector<std::string> told = Shown(shownAtStart);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_EQ(told.front(), "Bulk sound file analysis|Unable to write to " + full.string() + "\nFile too large\n" +
                                Clicks(waiting) + (waiting == 1 ? " is" : " are") +
                                " kept in memory, not yet in the file; File Save writes them once there "
                                "is room.\nThe batch has been stopped in f3.wav. Not analysed: f4.wav, f5.wav");
    for (int id : {Form::buttonStart, Form::buttonClose, Form::soundDir, Form::clickDir})
        EXPECT_TRUE(form.isEnabled(id)) << id;
    EXPECT_FALSE(form.isEnabled(Form::buttonStop));
    // The form keeps saying what the box said, under the batch's end.
    EXPECT_EQ(form.text(Form::currentFile), "Batch stopped");
    EXPECT_EQ(form.text(Form::overallText), "2 of 5 recordings analysed, 0 skipped");
    EXPECT_NE(form.text(Form::skippedText).find("Not analysed: f4.wav, f5.wav"), std::string::npos)
        << form.text(Form::skippedText);
    EXPECT_EQ(ClickFileNames(output_), (std::vector<std::string>{"f1.clk", "f2.clk", "f3.clk"}));
    EXPECT_EQ(ClickFileNames(home_ / "clicks"), std::vector<std::string>{});
    for (const char* name : {"f1.clk", "f2.clk"})
        EXPECT_EQ(ClickRecordCount(output_ / name), kShortClicks) << name;
    ASSERT_TRUE(g_ClickFile);
    EXPECT_EQ(g_ClickFilePath, full.string());

    // Without room, Close and Exit each ask once; "No" keeps the file open
    // with its clicks and the program answering.
    plat::Frame& frame = *app_->MainFrame();
    for (const char* keys : {"Ctrl+W", "Ctrl+Q"}) {
        SCOPED_TRACE(keys);
        const std::size_t shown = Shown().size();
        ASSERT_TRUE(plat::pressKeys(frame.handle(), keys));
        ASSERT_TRUE(RunUntil(*app_, [&] { return Shown().size() > shown; }));
        for (int turn = 0; turn < 20; ++turn)
            app_->processEvents();
        told = Shown(shown);
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_EQ(told.front(), "Velmora Click - File Close|" + Clicks(waiting) +
                                    " could not be written to " + full.string() +
                                    " and would be lost.\nClose the file without them?");
        EXPECT_TRUE(g_ClickFile);
        EXPECT_EQ(OldClick::WaitingForRoom(), waiting);
    }

    // A new batch while the clicks wait stops at once with the same message
    // and asks nothing.
    {
        const std::size_t shown = Shown().size();
        desktop::Click(Control(form, Form::buttonStart));
        ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running() && Shown().size() > shown; }));
        app_->processEvents();
        told = Shown(shown);
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_NE(told.front().find(Clicks(waiting) + (waiting == 1 ? " is" : " are") + " kept in memory"),
                  std::string::npos);
        EXPECT_NE(told.front().find("\nThe batch has been stopped. Not analysed: f1.wav, f2.wav, f3.wav, f4.wav, "
                                    "f5.wav"),
                  std::string::npos)
            << told.front();
        EXPECT_EQ(g_ClickFilePath, full.string());
        EXPECT_TRUE(form.isEnabled(Form::buttonStart));
    }

    // Room again: the form closes, Save writes the kept clicks after the
    // others, each once, and Exit asks nothing.
    limit.Lift();
    desktop::Click(Control(form, Form::buttonClose));
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.isOpen(); }));
    const std::size_t shown = Shown().size();
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+S"));
    ASSERT_TRUE(RunUntil(*app_, [] { return OldClick::WaitingForRoom() == 0; }));
    const std::vector<e2e::StoredRecord> records = e2e::ReadRecords(full);
    std::uint32_t number = 0;
    for (const e2e::StoredRecord& record : records) {
        if (record.header.KindOf() != RecordKind::Click)
            continue;
        const std::uint32_t numbered = record.header.ClickNumber;
        EXPECT_EQ(numbered, ++number);
    }
    EXPECT_EQ(number, stored + waiting);
    RecordProperty("f3_clicks_at_stop", static_cast<int>(stored));
    RecordProperty("f3_clicks_kept_in_memory", static_cast<int>(waiting));
    RecordProperty("f3_clicks_after_save", static_cast<int>(number));
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+Q"));
    ASSERT_TRUE(RunUntil(*app_, [] { return !g_ClickFile; }));
    EXPECT_EQ(Shown().size(), shown) << testing::PrintToString(Shown(shown));
}

// No room at all: the first recording's section cannot begin, and the
// batch stops there with one message; the clicks found before the stop
// wait in memory.
TEST_F(FullDiskBulkRun, NoRoomAtAllStopsTheBatchAtItsFirstRecording)
{
    FileSizeLimit limit;
    limit.Set(0);
    const std::size_t shownAtStart = Shown().size();
    Form& form = StartBatch();
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    app_->processEvents();
    const std::vector<std::string> told = Shown(shownAtStart);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_EQ(told.front().rfind("Bulk sound file analysis|Unable to write to " + (output_ / "f1.clk").string() +
                                     "\nFile too large\n",
                                 0),
              0u)
        << told.front();
    EXPECT_NE(told.front().find("\nThe batch has been stopped in f1.wav. Not analysed: f2.wav, f3.wav, f4.wav, "
                                "f5.wav"),
              std::string::npos)
        << told.front();
    EXPECT_EQ(ClickFileNames(output_), std::vector<std::string>{"f1.clk"});
    EXPECT_EQ(fs::file_size(output_ / "f1.clk"), 0u);
    EXPECT_TRUE(form.isEnabled(Form::buttonStart));
}

} // namespace
