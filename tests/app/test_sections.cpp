// The section dialogs: list lines, deleting a section from the file (bytes,
// offsets, the current section, a failure part way leaving everything as it
// was), the clicks in memory after a deletion, the time dialogs' checks and
// switching sections by number.
#include "app/Navigate.h"
#include "app/NavigateLines.h"
#include "app/SectionRetimeDialogs.h"
#include "model/ClickFileStream.h"
#include "model/ClickPoint.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowGrab.h"
#include "session/SectionDelete.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A packed field's value (never a reference to it).
template <class T>
T Copy(T value)
{
    // The EXPECT macros bind their arguments by const reference, which a packed field cannot give.
    // Passing the field by value makes an ordinary aligned temporary for them to hold.
    return value;
}

// The fields run year, month, day of the week, day, then the time; the 5 is the Friday that 12
// March 2010 fell on.
constexpr plat::SystemTime March12{2010, 3, 5, 12, 14, 30, 15, 0};

// The section list, the clicks in memory, the open click file and the settings blocks are globals,
// so the fixture clears them around each test. MakeFile writes a file and builds the sections that
// match it, ShowList opens the dialog on them, and answers_ plays the user at the message boxes.
class SectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs running at the same time apart; the counter keeps
        // the tests of one process apart.
        static int run = 0;
        dir_ = fs::temp_directory_path() / ("vsections-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        fs::create_directories(dir_);
        // When an application already exists app_ stays empty, so TearDown leaves that one alive.
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
        DeleteAllSections();
        // At 1000 samples a second, the 5000 samples that MakeFile gives each section show as 5
        // seconds in the list.
        g_InputWaveFormat.samplesPerSec = 1000;
        g_ClickFileHeader.formatVersion = 5;
    }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllSections();
        // The global is cleared before the stream it points at is destroyed, so it never holds a
        // dangling pointer.
        g_ClickFile = nullptr;
        file_.reset();
        plat::installUiServices(previous_);
        app_.reset();
        g_InputWaveFormat = InputWaveFormat{};
        g_ClickFileHeader = ClickFileHeader{};
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A file of `size` bytes of a running pattern with sections starting at
    // the offsets, each with seek entries 100 and 200 bytes into it.
    void MakeFile(std::size_t size, std::initializer_list<std::uint64_t> offsets)
    {
        path_ = dir_ / "sections.clk";
        std::vector<unsigned char> bytes(size);
        // i * 7 alone would repeat after 256 bytes, and data moved to a wrong place could go
        // unnoticed; i / 251 shifts the pattern as it runs on. Byte 200 is 120, for example, while
        // byte 5100 is 136.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before it is opened again below.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
        file_ = std::make_unique<ClickFileStream>(path_, BinaryFile::Mode::ReadWrite);
        g_ClickFile = file_.get();
        std::uint16_t reason = 2;
        for (std::uint64_t offset : offsets) {
            // No pointer is kept here: the sections are reached afterwards through FirstSection
            // and SectionNext, in the order they were made. End reasons count up from 2, so the
            // first section's line ends in "(User Stop)".
            auto* s = new SectionPoint(offset, March12, 5000, reason++);
            // This is the number the list line prints as "3 clicks"; it is independent of the two
            // seek entries made below.
            s->clicks = 3;
            s->firstClickPoint = new ClickPoint(offset + 100, 10, true);
            new ClickPoint(offset + 200, 20, false);
        }
        original_ = FileBytes(path_);
    }

    // The word "class" makes the name mean the type even where a function or variable called
    // Navigate hides it. Set g_CurrentSection before calling this, since the line selected at
    // opening follows it.
    std::unique_ptr<class Navigate> ShowList()
    {
        auto dialog = std::make_unique<class Navigate>(0);
        dialog->showModeless();
        return dialog;
    }

    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> out;
        for (const auto& box : answers_->shown())
            out.push_back(box.caption + "|" + box.text);
        return out;
    }

    fs::path dir_, path_;
    std::vector<unsigned char> original_;
    std::unique_ptr<ClickFileStream> file_;
    std::unique_ptr<plat::Application> app_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(SectionsTest, ListLinesAcrossVersionsAndEndReasons)
{
    // Besides the known reasons, 1 and 13 stand for numbers without a text of their own, one
    // between known values and one beyond the last.
    const struct {
        std::uint16_t reason;
        const char* text;
    } reasons[] = {
        {0, ",  (Crashed)"}, {2, ",  (User Stop)"}, {4, ",  (Auto New Section)"}, {5, ",  (File End)"},
        {7, ",  (New Section)"}, {10, ",  (Buffer Full)"}, {11, ",  (ADC Stalled)"},
        {12, ",  (ADC Not Running)"}, {1, ",  (Who Knows ?)"}, {13, ",  (Who Knows ?)"},
    };
    SectionPoint section(18, March12, 125000, 0);
    section.clicks = 42;
    const std::string base = "  7  12 March 2010,   14:30:15  :   125 seconds of data;    42 clicks";
    for (const auto& r : reasons) {
        section.endReason = r.reason;
        EXPECT_EQ(SectionListLine(section, 7, 4, 1000), base + r.text);
        EXPECT_EQ(SectionListLine(section, 7, 3, 1000), base) << "version 3 has no end reasons";
    }
    // With a sample rate of 0 there is no division: the 125000 samples are printed as they are,
    // where a rate of 1000 gives 125.
    EXPECT_EQ(SectionListLine(section, 7, 3, 0), "  7  12 March 2010,   14:30:15  : 125000 seconds of data;    42 clicks");
    EXPECT_EQ(SectionTimeLine(section, 1000), "12 March 2010,   14:30:15  :   125 seconds of data;    42 clicks");
}

// The list itself, grabbed for a person to look at: each line's whole date.
TEST_F(SectionsTest, TheListShowsEachWholeDate)
{
    MakeFile(12000, {100, 5000, 9000});
    const struct {
        plat::SystemTime start;
        // The date is padded on the left to a common width: "02 May 2010" gets one blank more than
        // "15 Sept 2010", while "15 March 2010" is a character longer and pushes the rest of its
        // line along.
        const char* line;
    } sections[] = {
        {{2010, 9, 3, 15, 14, 25, 1, 0}, "  1  15 Sept 2010,   14:25:01  :     5 seconds of data;     3 clicks"},
        {{2010, 5, 0, 2, 14, 25, 52, 0}, "  2   02 May 2010,   14:25:52  :     5 seconds of data;     3 clicks"},
        {{2010, 3, 1, 15, 15, 27, 55, 0}, "  3  15 March 2010,   15:27:55  :     5 seconds of data;     3 clicks"},
    };
    SectionPoint* section = FirstSection();
    for (const auto& s : sections) {
        ASSERT_NE(section, nullptr);
        section->start = s.start;
        section = SectionNext(section);
    }
    g_CurrentSection = FirstSection();
    auto list = ShowList();
    // rfind with position 0 can match at the start alone, so this is a prefix test; the end reason
    // that follows on each line is not compared.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->itemText(SectionListId, i).rfind(sections[i].line, 0), 0u) << list->itemText(SectionListId, i);
    EXPECT_TRUE(plat::grabWindowToPng(list->handle(), std::string(VELMORA_BUILD_DIR) + "/app_sections_list.png"));
}

TEST_F(SectionsTest, DeletingTheFirstMovesTheRestDownAndTheSecondBecomesCurrent)
{
    MakeFile(12000, {100, 5000, 9000});
    // The pointer is taken before the deletion to show that the same object survives and becomes
    // current, not a rebuilt one.
    SectionPoint* second = SectionNext(FirstSection());
    g_CurrentSection = FirstSection();
    auto list = ShowList();
    ASSERT_EQ(list->count(SectionListId), 3);
    EXPECT_EQ(list->itemText(SectionListId, 0),
              "  1  12 March 2010,   14:30:15  :     5 seconds of data;     3 clicks,  (User Stop)");
    EXPECT_EQ(list->selectedIndex(SectionListId), 0);

    // Answers are queued before the click, because the box is answered from the script while the
    // click is still being handled.
    answers_->answerBox(plat::IDOK);
    list->click(DeleteSectionId);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Warning|Do you really want to delete this section ?"});
    EXPECT_TRUE(list->FileChanged());
    ASSERT_EQ(SectionCount(), 2u);
    EXPECT_EQ(g_CurrentSection, second);
    EXPECT_EQ(list->count(SectionListId), 2);
    EXPECT_EQ(list->selectedIndex(SectionListId), 0);

    // The first 100 bytes lie before any section and stay. The section from 100 to 5000 goes and
    // the 7000 bytes after it move down, so the file shrinks from 12000 to 7100 bytes.
    std::vector<unsigned char> expected(original_.begin(), original_.begin() + 100);
    expected.insert(expected.end(), original_.begin() + 5000, original_.end());
    EXPECT_EQ(FileBytes(path_), expected);
    // The shift is the length of the deleted section, 5000 - 100. The second section moves from
    // 5000 to 100 and its first seek entry from 5100 to 200; the third section moves from 9000 to
    // 4100.
    const std::uint64_t shift = 4900;
    const std::uint64_t starts[] = {5000, 9000};
    int i = 0;
    for (SectionPoint* s = FirstSection(); s; s = SectionNext(s), ++i) {
        EXPECT_EQ(s->fileOffset, starts[i] - shift);
        EXPECT_EQ(s->firstClickPoint->fileOffset, starts[i] - shift + 100);
        EXPECT_EQ(ClickPoint::Next(s->firstClickPoint)->fileOffset, starts[i] - shift + 200);
        // What the offsets point at is what was there before.
        unsigned char byte = 0;
        ASSERT_TRUE(file_->readExactAt(s->firstClickPoint->fileOffset, &byte, 1));
        EXPECT_EQ(byte, original_[starts[i] + 100]);
    }
    EXPECT_EQ(second->number, 2u) << "section numbers stay";
}

TEST_F(SectionsTest, DeletingTheLastTruncatesAndTheOnlyOneLeavesAnEmptyFile)
{
    MakeFile(6000, {100, 3000});
    g_CurrentSection = LastSection();
    auto list = ShowList();
    EXPECT_EQ(list->selectedIndex(SectionListId), 1);
    answers_->answerBox(plat::IDOK);
    list->click(DeleteSectionId);
    // Nothing follows the last section, so the file just ends where that section began, and the
    // section before it becomes current.
    EXPECT_EQ(FileBytes(path_), std::vector<unsigned char>(original_.begin(), original_.begin() + 3000));
    EXPECT_EQ(g_CurrentSection, FirstSection());
    EXPECT_EQ(FirstSection()->fileOffset, 100u);

    // Cancel deletes nothing.
    answers_->answerBox(plat::IDCANCEL);
    list->click(DeleteSectionId);
    EXPECT_EQ(SectionCount(), 1u);

    answers_->clear();
    // Deleting the only section raises a second question after the usual one, so two answers are
    // queued; they are used in this order.
    answers_->answerBox(plat::IDOK);
    answers_->answerBox(plat::IDOK);
    list->click(DeleteSectionId);
    EXPECT_EQ(SectionCount(), 0u);
    EXPECT_EQ(g_CurrentSection, nullptr);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Warning|Do you really want to delete this section ?",
                                                 "Warning|File contains no more data - delete file ?"}));
    EXPECT_EQ(fs::file_size(path_), 100u);
    // No line is selected now: OK stays refused.
    list->click(plat::IDOK);
    EXPECT_TRUE(list->isOpen());
}

TEST_F(SectionsTest, AFailurePartWayLeavesFileAndOffsetsAsTheyWere)
{
    // A tail of many blocks, so the failures happen mid-move.
    MakeFile(40000, {100, 5000, 9000});
    const SectionFileIo real = FileIoOf(*file_);
    // A 0 means that the call never fails, since the counters are raised before they are compared
    // and so start at 1. The later numbers let the move begin, so that there are changed bytes to
    // put back.
    const struct {
        const char* what;
        int failRead, failWrite;
        bool failTruncate;
    } cases[] = {
        {"read of the section", 1, 0, false},
        {"read in the move", 4, 0, false},
        {"first write", 0, 1, false},
        {"write in the move", 0, 6, false},
        {"truncation", 0, 0, true},
    };
    // The cases share one file and one section list, so each relies on the one before having left
    // both untouched.
    for (const auto& c : cases) {
        int reads = 0, writes = 0;
        SectionFileIo io = real;
        io.readAt = [&](std::uint64_t offset, void* buffer, std::size_t count) -> std::size_t {
            // A read reports failure by a short count, not by a flag. The comparison matches a
            // single call, so reads made afterwards to undo the move work again.
            if (++reads == c.failRead)
                return count / 2;
            return real.readAt(offset, buffer, count);
        };
        io.writeAt = [&](std::uint64_t offset, const void* buffer, std::size_t count) {
            // Half a block lands before the write fails, as on a real fault.
            if (++writes == c.failWrite) {
                real.writeAt(offset, buffer, count / 2);
                return false;
            }
            return real.writeAt(offset, buffer, count);
        };
        if (c.failTruncate)
            io.truncate = [](std::uint64_t) { return false; };
        std::string why;
        EXPECT_FALSE(RemoveSectionBytes(*FirstSection(), io, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // Comparing the whole contents covers the length too, so a file left shorter or longer
        // would also fail here.
        EXPECT_EQ(FileBytes(path_), original_) << c.what;
        EXPECT_EQ(SectionNext(FirstSection())->fileOffset, 5000u) << c.what;
        EXPECT_EQ(LastSection()->firstClickPoint->fileOffset, 9100u) << c.what;
    }
    // Through the dialog, on a disk that takes no byte more: the reason is
    // shown and the section list stays.
    file_ = std::make_unique<ClickFileStream>(path_, BinaryFile::Mode::ReadWrite);
    file_->limitSpace(0);
    // MakeFile's stream has just been replaced and destroyed, so the global must be pointed at the
    // new one before the dialog uses it.
    g_ClickFile = file_.get();
    g_CurrentSection = FirstSection();
    auto list = ShowList();
    answers_->answerBox(plat::IDOK);
    list->click(DeleteSectionId);
    ASSERT_EQ(answers_->shown().size(), 2u);
    EXPECT_EQ(answers_->shown()[1].caption, "Error");
    EXPECT_EQ(SectionCount(), 3u);
    EXPECT_EQ(g_CurrentSection, FirstSection());
    EXPECT_EQ(list->count(SectionListId), 3);
    EXPECT_FALSE(list->FileChanged());
    EXPECT_EQ(FileBytes(path_), original_);
}

TEST_F(SectionsTest, AfterADeletionTheClicksInMemoryAreDropped)
{
    MakeFile(12000, {100, 5000, 9000});
    g_CurrentSection = LastSection();
    // A start time other than 0 makes it visible below whether the display was sent back to the
    // section's beginning.
    g_DisplayParams.startTime = 30.0f;
    // Clicks of the current section read before an earlier section went.
    OldClick::OldClickFromFile(9100)->LinkAsNewest();
    OldClick::OldClickFromFile(9200)->LinkAsNewest();
    FollowSectionList(g_CurrentSection, false);
    EXPECT_EQ(OldClick::LiveCount(), 2) << "nothing changed: the clicks stay";
    // The flag says that the file changed. Clicks in memory carry file offsets that a deletion can
    // make stale, so they are dropped even though the section is the same.
    FollowSectionList(g_CurrentSection, true);
    EXPECT_EQ(OldClick::LiveCount(), 0);
    EXPECT_EQ(Copy(g_DisplayParams.startTime), 30.0f) << "same section, same place";
    OldClick::OldClickFromFile(100)->LinkAsNewest();
    // Here the flag is false but the section differs, which is enough to drop the clicks and also
    // sets the start time to 0.
    FollowSectionList(FirstSection(), false);
    EXPECT_EQ(OldClick::LiveCount(), 0);
    EXPECT_EQ(Copy(g_DisplayParams.startTime), 0.0f);
    // TearDown does not reset this block, so the test does it itself.
    g_DisplayParams = DisplayParams{};
}

TEST_F(SectionsTest, SingleTimeDialogKeepsOpenOnABadFieldAndStoresAGoodOne)
{
    plat::SystemTime time = March12;
    time.milliseconds = 250;
    SetOneTime dialog(0, time);
    dialog.showModeless();
    EXPECT_EQ(dialog.text(DayField), "12");
    EXPECT_EQ(dialog.text(YearField), "2010");
    // The day's limit depends on the month typed with it: 31 is good for March but not for
    // February.
    dialog.setText(MonthField, "2");
    dialog.setText(DayField, "31");
    dialog.click(plat::IDOK);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, "Parameter out of range");
    EXPECT_EQ(answers_->shown()[0].text, "Start Day");
    EXPECT_TRUE(dialog.isOpen());
    // The month field was valid, yet nothing is stored while another field is refused; the
    // caller's time changes as a whole or not at all.
    EXPECT_EQ(time.month, 3);
    dialog.setText(DayField, "28");
    dialog.setText(HourField, "6");
    dialog.click(plat::IDOK);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(time.month, 2);
    EXPECT_EQ(time.day, 28);
    EXPECT_EQ(time.hour, 6);
    // The day of the week is worked out anew from the date; the 5 of the old Friday is not carried
    // over.
    EXPECT_EQ(time.dayOfWeek, 7) << "28 February 2010 was a Sunday, numbered 7";
    EXPECT_EQ(time.milliseconds, 250);
}

TEST_F(SectionsTest, SectionTimesDialogChecksIncrementsAndKeepsThem)
{
    SetTimes dialog(0, March12);
    dialog.showModeless();
    dialog.setText(YearField, "1995");
    dialog.click(plat::IDOK);
    dialog.setText(YearField, "2012");
    // Minutes above 59 are refused rather than carried into the hours.
    dialog.setText(IncMinutesField, "60");
    dialog.click(plat::IDOK);
    dialog.setText(IncMinutesField, "30");
    dialog.setText(IncHoursField, "1");
    dialog.setText(IncSecondsField, "5");
    dialog.click(plat::IDOK);
    ASSERT_EQ(answers_->shown().size(), 2u);
    EXPECT_EQ(answers_->shown()[0].text, "Start Year");
    EXPECT_EQ(answers_->shown()[1].text, "Increment Minutes");
    EXPECT_FALSE(dialog.isOpen());
    // One hour, 30 minutes and 5 seconds are kept as a single number of seconds, 5405.
    EXPECT_EQ(LastSetTimes().incrementSeconds, 3600u + 1800u + 5u);
    EXPECT_EQ(LastSetTimes().start.year, 2012);
    SetTimes again(0, March12);
    again.showModeless();
    EXPECT_EQ(again.text(IncMinutesField), "30");
    EXPECT_EQ(again.text(YearField), "2010") << "the start begins with the first section's";
}

TEST_F(SectionsTest, DoubleClickOnALineMakesItsSectionCurrentAndClosesWithOk)
{
    MakeFile(12000, {100, 5000, 9000});
    g_CurrentSection = FirstSection();
    auto list = ShowList();
    // Items count from 0, so 2 is the third and last line.
    list->doubleClickItem(SectionListId, 2);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->result(), plat::IDOK);
    EXPECT_EQ(g_CurrentSection, LastSection());
}

TEST_F(SectionsTest, GoToSectionByNumber)
{
    MakeFile(12000, {100, 5000, 9000});
    g_CurrentSection = FirstSection();
    OldClick::OldClickFromFile(200)->LinkAsNewest();
    // Sections are numbered from 1 and there are three. The refused number must leave the click in
    // memory, which the count of 1 below also shows.
    EXPECT_FALSE(GoToSection(4));
    EXPECT_TRUE(GoToSection(1));
    EXPECT_EQ(OldClick::LiveCount(), 1) << "already current: nothing reloaded";
    EXPECT_TRUE(GoToSection(3));
    EXPECT_EQ(g_CurrentSection, LastSection());
    EXPECT_EQ(OldClick::LiveCount(), 0);
}

} // namespace
