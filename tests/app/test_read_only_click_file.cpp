// A click file that can be read but not written (here mode 0444; the same
// holds on a read-only share or medium) opens for viewing through File >
// Open as the user chooses it: locked, with its sections, its clicks, their
// events and the map's tracked clicks and fix, a crashed section repaired
// in memory. Every command that would write to it is refused with one
// message naming it; closing asks nothing and writes nothing beside it;
// the file keeps every byte.
#include "DisplayAppFixture.h"

#include "app/DisplayWindows.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/GpsThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"
#include "session/ClickIdSettings.h"
#include "session/OfflineEvent.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/UserFilePermissions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using toolkitloop::LoopUntil;

constexpr std::uint32_t kSectionMask = 0x2A807B;
constexpr std::uint16_t kSamples = 40;

struct PlannedClick {
    std::uint32_t start;
    std::uint16_t event;   // event number and colour; 0: none
    std::uint16_t tracked;
    std::uint16_t flags;
};

// Two sections: the first with clicks in events 1 and 2, one tracked by
// hand, and a GPS fix; the second cut off by a crash (no duration written)
// with a click stored unmeasured during a backlog.
void WriteFile(const fs::path& path)
{
    ClickFileStream file(path.string(), BinaryFile::Mode::CreateAlways);
    const ClickFileHeader header;
    file.write(&header, sizeof header);
    const std::vector<std::int16_t> frames = [] {
        std::vector<std::int16_t> samples(2 * kSamples, 0);
        for (std::size_t i = 20; i < 40; ++i)
            samples[i] = static_cast<std::int16_t>(i % 2 ? 9000 : -9000);
        return samples;
    }();
    const auto section = [&](std::uint32_t duration, std::initializer_list<PlannedClick> clicks) {
        g_SectionTime.start = {2011, 6, 3, 14, 9, 30, 0, 0};
        g_SectionTime.durationSamples = duration;
        ASSERT_EQ(AppendSettingsRecord(kSectionMask, &file), kSectionMask);
        std::uint16_t number = 0;
        for (const PlannedClick& planned : clicks) {
            ClickHeader click;
            click.ClickNumber = ++number;
            click.StartSample = planned.start;
            click.Samples = kSamples;
            click.Peak0 = click.Peak1 = 9000;
            click.Triggers = 3;
            click.EventId = planned.event;
            click.EventColour = static_cast<std::uint8_t>(planned.event);
            click.Tracked = planned.tracked;
            click.Flags = planned.flags;
            ASSERT_TRUE(AppendClickRecord(file, click, frames.data()).has_value());
        }
    };
    section(10 * 44100, {{44100, 1, 0, 0}, {50000, 1, 0, 0}, {60000, 0, 1, 0}, {90000, 2, 0, 0}, {130000, 0, 0, 0}});
    GPSINFO fix;
    fix.valid = 1;
    fix.latitude = 5012.5f;
    fix.longitude = 412.25f;
    ASSERT_TRUE(AppendGpsRecord(file, fix).has_value());
    section(0, {{20000, 0, 0, 0}, {30000, 0, 0, ClickFlagUnprocessed}});
}

std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::set<std::uint32_t> FileEventIds()
{
    std::set<std::uint32_t> ids;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindFile); event; event = event->Next())
        ids.insert(event->Info().Id);
    return ids;
}

int ClicksInMemory()
{
    int count = 0;
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        ++count;
    return count;
}

class ReadOnlyClickFile : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        folder_ = home_ / "archive";
        fs::create_directories(folder_);
        path_ = folder_ / "survey.clk";
        WriteFile(path_);
        fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        g_OutputFolder = folder_.string();
        g_EventStorageParams.storage = 1;   // events kept in the click file
        CreateClickIdSettings();            // as the program makes them at start
    }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        DisplayAppFixture::TearDown();
    }
    // The boxes shown by what runs until one more has shown.
    std::vector<std::string> BoxesOf(TSonadexApp& app, const std::function<void()>& action)
    {
        answers_->clear();
        action();
        EXPECT_TRUE(RunUntil(app, [&] { return !answers_->shown().empty(); }, std::chrono::seconds(20)));
        // A dialog still open would take the next command's clicks.
        EXPECT_TRUE(LoopUntil([] { return !QApplication::activeModalWidget(); }, std::chrono::seconds(20)));
        return Shown();
    }

    fs::path folder_;
    fs::path path_;
    std::shared_ptr<ModalSteps> keep_;
};

TEST_F(ReadOnlyClickFile, OpensForViewingAndEveryWriteIsRefusedLeavingTheFileAsItWas)
{
    const UserFilePermissions asUser;
    const std::vector<unsigned char> before = FileBytes(path_);
    ASSERT_FALSE(before.empty());
    const std::set<std::string> namesBefore = FolderNames(folder_);

    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    frame.show(plat::ShowCommand::Normal);
    QMainWindow* window = mainmenu::MainWindowWidget();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(LoopUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    answers_->clear();

    // File > Open with its key; the section list offers the first section.
    answers_->answerFile(path_.string());
    {
        ModalSteps steps({[](QWidget& list) { PressButton(list, "Select"); }});
        ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+O"));
        ASSERT_TRUE(RunUntil(
            *app, [] { return g_ClickFile && DisplayWindow(DisplayKind::BearingTime); }, std::chrono::seconds(20)))
            << testing::PrintToString(Shown());
        EXPECT_EQ(steps.titles(), std::vector<std::string>{"Select file section"});
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Warning|Invalid section duration - probably caused by a crash. Will Repair automatically"});
    EXPECT_TRUE(g_FileLocked);
    ASSERT_EQ(SectionCount(), 2u);
    EXPECT_EQ(FirstSection()->clicks, 5u);
    EXPECT_EQ(SectionNext(FirstSection())->duration, 30000u + kSamples) << "repaired from its last click";
    EXPECT_EQ(g_CurrentSection, FirstSection());
    EXPECT_TRUE(RunUntil(*app, [] { return ClicksInMemory() == 5; })) << ClicksInMemory();
    EXPECT_EQ(FileEventIds(), (std::set<std::uint32_t>{1, 2}));
    EXPECT_EQ(PlotThing::Count(), 1u);
    EXPECT_NE(GPSTHING::First(), nullptr);

    const std::string refusal =
        "Read-only file|The click file " + path_.string() + " is read-only: it can be viewed but not changed.";
    const auto menu = [&](const char* title, std::uint32_t id) {
        return [&, title, id] { ASSERT_TRUE(mainmenu::Choose(*window, title, id)) << title << " " << id; };
    };
    const auto dialog = [&](const char* title, std::uint32_t id, std::function<void(QWidget&)> step) {
        return [&, title, id, step] {
            auto steps = std::make_shared<ModalSteps>(std::deque<ModalSteps::Step>{[step](QWidget& window) {
                step(window);
                // A dialog the step did not close would hold the test.
                QTimer::singleShot(std::chrono::seconds(15), &window, [&window] { window.close(); });
            }});
            ASSERT_TRUE(mainmenu::Choose(*window, title, id)) << title << " " << id;
            EXPECT_TRUE(LoopUntil([&] { return steps->done(); }, std::chrono::seconds(20))) << id;
            // Kept until the dialog it drives has closed.
            keep_ = steps;
        };
    };
    const struct {
        const char* what;
        std::function<void()> run;
        std::string caption;
    } commands[] = {
        {"Save", [&] { ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+S")); }, ""},
        {"Save As", menu("&File", 5), ""},
        {"unlock", menu("&File", 15), ""},
        {"Set Section Times", menu("&File", 13), ""},
        {"delete a section", dialog("&File", 10, [](QWidget& list) {
             PressButton(list, "Delete");
             PressButton(list, "Cancel");
         }), ""},
        {"change a section's time", dialog("&File", 10, [](QWidget& list) {
             PressButton(list, "Change Time");
             PressButton(list, "Cancel");
         }), ""},
        {"label the marked clicks", menu("&Events", 121), ""},
        {"take the marked clicks out of their events", menu("&Events", 115), ""},
        {"re-analyse", dialog("&Analysis", 127, [](QWidget& form) {
             for (QCheckBox* box : form.findChildren<QCheckBox*>())
                 if (box->text() == "Recalculate Bearing" && !box->isChecked())
                     box->click();
             for (QRadioButton* scope : form.findChildren<QRadioButton*>())
                 if (scope->text() == "Current File")
                     scope->click();
             PressButton(form, "Run Now");
             PressButton(form, "Cancel");
         }), "Individual Click Analysis"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        const std::string expected =
            command.caption.empty() ? refusal : command.caption + refusal.substr(refusal.find('|'));
        EXPECT_EQ(BoxesOf(*app, command.run), std::vector<std::string>{expected});
        EXPECT_TRUE(g_FileLocked);
        ASSERT_TRUE(g_ClickFile);
    }
    EXPECT_EQ(SectionCount(), 2u);
    EXPECT_EQ(FileEventIds(), (std::set<std::uint32_t>{1, 2}));

    // Closed with its key: no question, no box.
    answers_->clear();
    ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+W"));
    EXPECT_TRUE(RunUntil(*app, [] { return !g_ClickFile; }));
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(FileBytes(path_), before);
    EXPECT_EQ(FolderNames(folder_), namesBefore) << "nothing is written beside the file";
}

} // namespace
