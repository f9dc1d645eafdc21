// The "Filters" and "FFT" pages on an AnalysisParams block, in the three
// sheets that show them: the FFT length is exactly a power of two up to
// 16384, the frequencies lie within half the sample rate and are stored
// scaled, a refusal leaves the block as it was, the locked file's detection
// values are shown but cannot be changed, and confirming saves the blocks
// each sheet edited: the section's record of its detection settings only
// from the detection sheet.
#include "acquisition/windows/AnalysisPages.h"
#include "acquisition/windows/DetectionSheet.h"
#include "acquisition/windows/FftPageFields.h"
#include "acquisition/windows/FilterPage.h"
#include "acquisition/windows/FilterPageFields.h"
#include "model/ClickFileStream.h"
#include "model/DefaultsFile.h"
#include "model/LocalDefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"
#include "platform/ui/PropertySheet.h"
#include "test_pages_gui.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A packed field's value.
template <class T>
T Value(T value)
{
    // The argument is copied on the way in, so gtest, which takes its operands by reference, gets
    // an ordinary temporary and not a reference into the packed block.
    return value;
}

// Each case shows a block of length 256 and order 8, types another length over it and reads the
// page back. An accepted length has to store both fields, so 1024 gives 1024 and 10; a refused one
// has to leave 256 and 8 standing.
TEST(FftPageFields, OnlyPowersOfTwoFrom1To16384AreAccepted)
{
    // The edges are covered on both sides: 1 is two to the power 0 and passes while 0 is refused,
    // and 16384 passes while the next power, 32768, is refused. A leading blank as in " 512" does
    // no harm.
    const struct {
        const char* typed;
        std::optional<int> order;   // nothing: refused
    } cases[] = {
        {"1", 0}, {"2", 1}, {"1024", 10}, {"16384", 14}, {" 512", 9},
        {"1000", {}}, {"0", {}}, {"-4", {}}, {"32768", {}},
        // Five typeable characters whose bits 0..14 hold one set bit: the
        // 16-bit length field would hold a negative length.
        {"32769", {}}, {"33792", {}}, {"49152", {}}, {"abc", {}}, {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AnalysisParams block;
        // Length and order agree with each other, and no case types 256, so a field written before
        // a refusal would show.
        block.fftLength = 256;
        block.fftLog2 = 8;
        PageInput in = ShowFft(block);
        in.type(IdcFftLength, c.typed);
        const PageResult refusal = ReadFft(in, block);
        if (c.order) {
            // An empty PageResult means the page was accepted; a filled one carries the refusal's
            // text and caption.
            ASSERT_FALSE(refusal);
            // The length is rebuilt from the order, for instance 1 << 10 = 1024, which also proves
            // that the two stored fields belong together.
            EXPECT_EQ(1 << *c.order, Value(block.fftLength));
            EXPECT_EQ(*c.order, Value(block.fftLog2));
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(*refusal, (PageRefusal{"Invalid FFT length - it must be a power of 2", "", 0}));
            EXPECT_EQ(256, Value(block.fftLength));
            EXPECT_EQ(8, Value(block.fftLog2));
        }
    }
}

// The buttons are looked at in the order of their ids: with the buttons for 5 and 4 both checked,
// the lower id decides and the window becomes 4. With none checked the page is still accepted, and
// the block keeps the window it had.
TEST(FftPageFields, WindowIsTheFirstCheckedButtonAndStaysWhenNoneIs)
{
    AnalysisParams block;
    block.window = 2;
    PageInput in = ShowFft(block);
    // A window number is the button's distance from IdcWindowFirst, so window 2 is shown on the
    // third button.
    EXPECT_TRUE(in.checked(IdcWindowFirst + 2));
    in.setCheck(IdcWindowFirst + 2, false);
    ASSERT_FALSE(ReadFft(in, block));
    EXPECT_EQ(2, Value(block.window));
    in.setCheck(IdcWindowFirst + 5, true);
    in.setCheck(IdcWindowFirst + 4, true);
    ASSERT_FALSE(ReadFft(in, block));
    EXPECT_EQ(4, Value(block.window));
}

TEST(FilterPageFields, FrequenciesWithinHalfTheRateStoredScaled)
{
    // Half the rate itself is allowed: at 48000 the page takes 24000 and refuses 24001. The notch
    // may end where it starts but not below. At 250000 the typed 12345 is divided by 10 and stored
    // as 1234, the remainder dropped. Messages quote the text as typed and are compared letter for
    // letter, so rewording one in the page breaks its case.
    const struct {
        std::int64_t rate;
        int id;
        const char* typed;
        std::optional<std::int16_t> stored;   // nothing: refused with the message
        const char* message;
    } cases[] = {
        {48000, IdcHighPass, "24000", 24000, ""},
        {48000, IdcHighPass, "24001", {}, "High pass filter = 24001"},
        {48000, IdcHighPass, "-1", {}, "High pass filter = -1"},
        {48000, IdcHighPass, "abc", {}, "High pass filter = abc"},
        {48000, IdcNotchFrom, "24001", {}, "Notch filter 1 = 24001"},
        {48000, IdcNotchTo, "2999", {}, "Notch filter 2 = 2999"},   // below "from" (3000)
        {48000, IdcNotchTo, "3000", 3000, ""},                      // equal to "from"
        {48000, IdcNotchTo, "24001", {}, "Notch filter 2 = 24001"},
        {48000, IdcLowPass, "30000", {}, "Low Psss = 30000"},
        {48000, IdcLowPass, "0", 0, ""},
        {250000, IdcHighPass, "12345", 1234, ""},
        {250000, IdcLowPass, "125000", 12500, ""},
        {250000, IdcLowPass, "125001", {}, "Low Psss = 125001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.id) + " " + c.typed);
        // Above 50000 samples per second frequencies are stored in tens of Hz. Half of 250000 is
        // 125000 Hz, which does not fit the 16-bit field, while 12500 does.
        const int scale = c.rate > 50000 ? 10 : 1;
        AnalysisParams block;
        // The block starts with the same Hz at either scale: a notch from 3000 Hz is stored as
        // 3000 or as 300. All four values pass the page's checks, so a refusal can come only from
        // the one that is typed.
        block.highPass = static_cast<std::int16_t>(100 / scale);
        block.notchStart = static_cast<std::int16_t>(3000 / scale);
        block.notchEnd = static_cast<std::int16_t>(4000 / scale);
        block.lowPass = static_cast<std::int16_t>(20000 / scale);
        const AnalysisParams before = block;
        PageInput in = ShowFilters(block, scale);
        in.type(c.id, c.typed);
        const PageResult refusal = ReadFilters(in, {c.rate, scale}, block);
        // Finds the field that belongs to the edit typed into. The default branch stands for
        // IdcLowPass, the one other id in the cases.
        const auto stored = [&block](int id) -> std::int16_t {
            switch (id) {
            case IdcHighPass: return block.highPass;
            case IdcNotchFrom: return block.notchStart;
            case IdcNotchTo: return block.notchEnd;
            default: return block.lowPass;
            }
        };
        if (c.stored) {
            ASSERT_FALSE(refusal);
            EXPECT_EQ(*c.stored, stored(c.id));
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text, c.message);
            EXPECT_EQ(refusal->caption, "Parameter out of range");
            // The whole block is compared, not just the typed field: a page that stored the high
            // pass and then refused the notch would be caught here.
            EXPECT_EQ(0, std::memcmp(&before, &block, sizeof block));
        }
    }
    // Shown again as stored: Hz divided by the scale, times the scale.
    AnalysisParams block;
    block.highPass = 1234;
    // 1234 * 10 = 12340, so the 5 Hz dropped when 12345 was stored do not come back.
    EXPECT_EQ(ShowFilters(block, 10).edit(IdcHighPass).shown, "12340");
}

// A settings folder with a defaults file, and a click file "a.clk" in it
// whose one section starts with both analysis blocks as the defaults have
// them. The pages of the detection sheet come from MakeAnalysisPages.
class AnalysisPagesTest : public ::testing::Test {
protected:
    // VELMORA_HOME is set before the first save, so the files land in the temporary folder. The
    // settings are reset before that save too, so the defaults file starts from default values,
    // among them a high pass of 200 in both analysis blocks, which later tests count on.
    void SetUp() override
    {
        PagesTestApplication();
        // The process id keeps test programs that run at the same time out of each other's folder.
        home_ = fs::temp_directory_path() / ("velmora_analysis_" + std::to_string(::getpid()));
        fs::create_directories(home_);
        setenv("VELMORA_HOME", home_.c_str(), 1);
        ResetAllSettings();
        g_InputWaveFormat.samplesPerSec = 48000;
        // The call returns the mask of the blocks it saved, so equality with the requested mask
        // means that none failed.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
        // Message boxes go to this object, which notes their text and caption; the tests compare
        // its list with what the operator should have been told.
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
        SetAnalysisPagesFactory(MakeAnalysisPages);
    }
    // Also runs after tests that opened no click file or have closed it already, so CloseClickFile
    // has to cope with null pointers. The file is closed before its folder is removed.
    void TearDown() override
    {
        SetAnalysisPagesFactory({});
        CloseClickFile();
        plat::installUiServices(previous_);
        ResetAllSettings();
        fs::remove_all(home_);
    }

    // A click file whose section's record holds the given blocks.
    void OpenClickFile(std::uint32_t blocks = 0x4 | 0x8 | 0x40)
    {
        g_ClickFilePath = (home_ / "a.clk").string();
        file_ = std::make_unique<ClickFileStream>(g_ClickFilePath, BinaryFile::Mode::CreateAlways);
        const unsigned char head[18] = {};
        file_->write(head, sizeof head);
        std::uint64_t offset = 0;
        // The record is filled from the settings in memory at this moment. A test that wants the
        // section to differ from memory has to change the globals after this call. The record's
        // place comes back in offset, by which the section finds it again.
        ASSERT_EQ(AppendSettingsRecord(blocks, file_.get(), &offset), blocks);
        g_ClickFile = file_.get();
        g_CurrentSection = new SectionPoint(offset, plat::SystemTime{}, 0, 0);
    }
    // The order matters: the sections go first, then the globals that point to them and to the
    // stream are cleared, and the stream itself is destroyed last, so g_ClickFile does not outlive
    // what it points to. The lock is dropped as well, so that it cannot leak into the next test.
    void CloseClickFile()
    {
        DeleteAllSections();
        g_CurrentSection = nullptr;
        g_ClickFile = nullptr;
        g_ClickFilePath.clear();
        g_FileLocked = false;
        file_.reset();
    }

    // The high-pass frequencies the defaults file and the section now hold,
    // the blocks in memory kept.
    struct Stored {
        int offlineDefault, detectionDefault, detectionSection;
    };
    // There is no way here to look into a file without loading it, so each place is loaded into
    // the globals and its high pass is picked up there. Both blocks are therefore copied first and
    // put back at the end.
    Stored StoredHighPass()
    {
        const AnalysisParams offline = g_OfflineAnalysisParams, detection = g_DetectionAnalysisParams;
        Stored s{};
        // 0xC is 0x4, the offline block, together with 0x8, the detection block.
        EXPECT_EQ(LoadDefaultSettings(0xC), 0xCu);
        s.offlineDefault = g_OfflineAnalysisParams.highPass;
        s.detectionDefault = g_DetectionAnalysisParams.highPass;
        // -1 means that there is no section; no frequency in these tests is negative, so it cannot
        // be mistaken for one.
        s.detectionSection = -1;
        if (g_CurrentSection) {
            // Reading the section overwrites g_DetectionAnalysisParams, so this has to follow the
            // lines that took the default from it. The flush pushes out what the stream still
            // buffers before the record is read.
            file_->flush();
            EXPECT_EQ(ReadSectionSettings(0x8, g_CurrentSection, 5), 0x8u);
            s.detectionSection = g_DetectionAnalysisParams.highPass;
        }
        g_OfflineAnalysisParams = offline;
        g_DetectionAnalysisParams = detection;
        return s;
    }

    // Hidden windows are passed over, so a closed sheet with the same title is not taken for the
    // open one. Gives nullptr when nothing matches.
    static QWidget* TopLevel(const QString& title)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowTitle() == title)
                return widget;
        return nullptr;
    }
    static std::string Png(const std::string& name) { return std::string(VELMORA_BUILD_DIR) + "/" + name + ".png"; }

    fs::path home_;
    // Owns the stream; g_ClickFile only borrows it.
    std::unique_ptr<ClickFileStream> file_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    // The services SetUp replaced, to be put back by TearDown.
    std::shared_ptr<plat::UiServices> previous_;
};

// Positions in the detection sheet, which has nine pages; a page inserted before them shifts these
// numbers. ConfirmingSavesTheBlocksOfTheSheet adds 0 or 1 to kFiltersPage, so the FFT page has to
// follow the Filters page directly.
constexpr int kHydrophonePage = 2, kFiltersPage = 6, kFftPage = 7;

TEST_F(AnalysisPagesTest, DetectionSheetShowsTheDetectionCopyReadOnlyWhileTheFileIsLocked)
{
    OpenClickFile();
    // Differs from the 200 in the defaults file, so a save that should not happen can be seen.
    g_DetectionAnalysisParams.highPass = 300;
    g_DetectionAnalysisParams.fftLength = 1000;   // a locked file may hold what the page refuses
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "not locked");
        g_FileLocked = locked;
        AnalParmsSheet sheet(0);
        ASSERT_EQ(sheet.PageCount(), 9);
        EXPECT_EQ(sheet.Page(kFiltersPage).title(), "Filters");
        EXPECT_EQ(sheet.Page(kFftPage).title(), "FFT");
        EXPECT_EQ(sheet.Page(8).title(), "Noise");
        sheet.Sheet().showModeless();
        ASSERT_TRUE(sheet.Sheet().selectPage(kFiltersPage));
        plat::PropertyPage& filters = sheet.Page(kFiltersPage);
        EXPECT_EQ(filters.text(IdcHighPass), "300");
        for (int id : {IdcHighPass, IdcNotchFrom, IdcNotchTo, IdcLowPass, IdcRotateEnds})
            EXPECT_EQ(filters.isEnabled(id), !locked) << id;
        ASSERT_TRUE(sheet.Sheet().selectPage(kFftPage));
        plat::PropertyPage& fft = sheet.Page(kFftPage);
        EXPECT_EQ(fft.text(IdcFftLength), "1000");
        // Visits the length edit and then the window buttons: the first step jumps from
        // IdcFftLength to IdcWindowFirst, and the later ones go up by one to IdcWindowLast.
        for (int id = IdcFftLength; id <= IdcWindowLast; id = id == IdcFftLength ? IdcWindowFirst : id + 1)
            EXPECT_EQ(fft.isEnabled(id), !locked) << id;
        if (locked) {
            // Nothing to check or save on a page that cannot be changed.
            sheet.Sheet().pressButton(plat::IDOK);
            EXPECT_FALSE(sheet.Sheet().isOpen());
            // Memory holds 300 while the file still has the 200 written by SetUp, so OK on the
            // locked sheet saved nothing.
            EXPECT_EQ(StoredHighPass().detectionDefault, 200);
        } else {
            QWidget* window = TopLevel("Triggering and Click Detection");
            ASSERT_NE(window, nullptr);
            // The block still holds 1000, which the page refuses once it can be edited. A valid
            // length has to be typed before the sheet lets the operator move on to the Filters
            // page.
            fft.setText(IdcFftLength, "2048");
            // Left checked, this button would win over the one after it, because the page takes
            // the first that is checked.
            fft.setCheck(IdcWindowFirst, 0);
            fft.setCheck(IdcWindowFirst + 1, 1);
            EXPECT_TRUE(window->grab().save(QString::fromStdString(Png("analysis_fft_page"))));
            ASSERT_TRUE(sheet.Sheet().selectPage(kFiltersPage));
            filters.setText(IdcNotchFrom, "7000");
            filters.setText(IdcNotchTo, "9000");
            filters.setText(IdcLowPass, "22000");
            filters.setCheck(IdcRotateEnds, 1);
            EXPECT_TRUE(window->grab().save(QString::fromStdString(Png("analysis_filters_page"))));
            sheet.Sheet().pressButton(plat::IDCANCEL);
        }
    }
    // Neither pass raised a message, not even OK on the locked sheet with its length of 1000.
    EXPECT_TRUE(answers_->shown().empty());
}

// Which blocks OK saves, from each sheet's pages: the defaults file by the
// page's bits, and the section's record of its detection settings only
// when the detection copy was edited.
TEST_F(AnalysisPagesTest, ConfirmingSavesTheBlocksOfTheSheet)
{
    enum class Sheet { Detection, Offline, Species };
    // 200 is what was saved at the start of a case; 111 and 222 are what memory holds when OK is
    // pressed. The Filters page saves both analysis blocks to the defaults file and writes the
    // local file, whichever block it edits. The FFT page saves only the block of its own sheet:
    // {200, 222, 200} has a new detection default and nothing else. The section's value changes in
    // one row, the Filters page of the detection sheet.
    const struct {
        Sheet sheet;
        int page;               // 0 Filters, 1 FFT
        Stored expected;        // the high pass of each place afterwards
        bool localFile;
    } cases[] = {
        {Sheet::Detection, 0, {111, 222, 222}, true},
        {Sheet::Detection, 1, {200, 222, 200}, false},
        {Sheet::Offline, 0, {111, 222, 200}, true},
        {Sheet::Offline, 1, {111, 200, 200}, false},
        {Sheet::Species, 0, {111, 222, 200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.sheet)) + " page " + std::to_string(c.page));
        // The case before has changed the defaults file. Memory was reset at its end, so this save
        // brings both blocks back to 200.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
        OpenClickFile();
        // A local file left by an earlier case would make the check for its existence meaningless.
        // Removing a file that is not there is no error.
        fs::remove(home_ / "LocalVCDefs.dat");
        // The blocks in memory differ from what was saved; the edited block
        // is given a new low pass on its page.
        g_OfflineAnalysisParams.highPass = 111;
        g_DetectionAnalysisParams.highPass = 222;
        // Belongs to neither global. The page puts 9000 into this block, while what gets saved is
        // still the two global ones.
        AnalysisParams species;
        if (c.sheet == Sheet::Detection) {
            AnalParmsSheet sheet(0);
            sheet.Sheet().showModeless();
            // In the FFT case the Filters page is never opened, and the expected row shows that it
            // then saves nothing.
            ASSERT_TRUE(sheet.Sheet().selectPage(kFiltersPage + c.page));
            sheet.Sheet().pressButton(plat::IDOK);
            EXPECT_FALSE(sheet.Sheet().isOpen());
        } else {
            AnalysisParams& block = c.sheet == Sheet::Offline ? g_OfflineAnalysisParams : species;
            // Declared before the sheet, which is handed the page objects themselves, so that the
            // pages are destroyed after it.
            auto pages = MakeAnalysisPages(block, false);
            plat::PropertySheet sheet("Offline Filtering and FFT's");
            sheet.addPage(*pages.at(static_cast<std::size_t>(c.page)));
            sheet.showModeless();
            pages.at(0)->setText(IdcLowPass, "9000");
            sheet.pressButton(plat::IDOK);
            EXPECT_FALSE(sheet.isOpen());
            // In the FFT case the Filters page is not part of the sheet, so the 9000 typed into it
            // is not expected in the block.
            if (c.page == 0) {
                EXPECT_EQ(9000, Value(block.lowPass));
            }
        }
        // Has to come before CloseClickFile, since the section's value is read through the open
        // section.
        const Stored s = StoredHighPass();
        EXPECT_EQ(s.offlineDefault, c.expected.offlineDefault);
        EXPECT_EQ(s.detectionDefault, c.expected.detectionDefault);
        EXPECT_EQ(s.detectionSection, c.expected.detectionSection);
        EXPECT_EQ(fs::exists(home_ / "LocalVCDefs.dat"), c.localFile);
        EXPECT_TRUE(answers_->shown().empty());
        CloseClickFile();
        ResetAllSettings();
        // Set after the reset, as in SetUp: the scale and the upper limit of the Filters page
        // depend on this rate.
        g_InputWaveFormat.samplesPerSec = 48000;
    }
}

// After OK on the detection sheet the Hydrophone page rewrites its blocks
// in the open file's section record (a message when the record lacks one)
// and saves the local file, with or without a section; the Filters page
// does both only with a section.
TEST_F(AnalysisPagesTest, PagesRewriteTheSectionAndSaveTheLocalFile)
{
    // The same blocks as OpenClickFile writes by default. 0x2, the trigger block, is left out on
    // purpose: its absence is what makes the Hydrophone page report a problem.
    constexpr std::uint32_t Held = 0x4 | 0x8 | 0x40;
    // In the case with the message the section still ends up with 222: the missing trigger block
    // does not keep the detection block, which the record has, from being rewritten. The local
    // file is saved there as well.
    const struct {
        const char* name;
        int page;
        std::optional<std::uint32_t> record;   // the blocks of the section's record; nothing: no section
        int detectionSection;                  // the section's detection high pass afterwards
        bool localFile;
        std::vector<std::string> shown;
    } cases[] = {
        {"filters", kFiltersPage, Held, 222, true, {}},
        {"filters without a section", kFiltersPage, {}, -1, false, {}},
        {"hydrophone", kHydrophonePage, Held | 0x2, 222, true, {}},
        {"hydrophone, record without the trigger block", kHydrophonePage, Held, 222, true,
         {"Problem saving section settings"}},
        {"hydrophone without a section", kHydrophonePage, {}, -1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
        OpenClickFile(c.record.value_or(Held));
        // The section is dropped but the file stays open, so these cases test an open click file
        // without a current section.
        if (!c.record) {
            DeleteAllSections();
            g_CurrentSection = nullptr;
        }
        fs::remove(home_ / "LocalVCDefs.dat");
        // The defaults file and the section's record, if there is one, still hold 200, so 222 in
        // the section can only come from this OK.
        g_DetectionAnalysisParams.highPass = 222;
        {
            AnalParmsSheet sheet(0);
            sheet.Sheet().showModeless();
            ASSERT_TRUE(sheet.Sheet().selectPage(c.page));
            sheet.Sheet().pressButton(plat::IDOK);
            EXPECT_FALSE(sheet.Sheet().isOpen());
        }
        EXPECT_EQ(StoredHighPass().detectionSection, c.detectionSection);
        EXPECT_EQ(fs::exists(home_ / "LocalVCDefs.dat"), c.localFile);
        std::vector<std::string> shown;
        for (const auto& box : answers_->shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.shown);
        // Otherwise the message of one case would be counted in the next.
        answers_->clear();
        CloseClickFile();
        ResetAllSettings();
        g_InputWaveFormat.samplesPerSec = 48000;
    }
}

// The round trip at a scale of 10: values typed on both pages are saved by OK, memory is reset,
// and a second sheet shows what the defaults file gives back. The 12345 Hz typed return as 12340,
// because 1234 is what was stored.
TEST_F(AnalysisPagesTest, ValuesAreShownAgainAtTheNextOpening)
{
    g_InputWaveFormat.samplesPerSec = 250000;
    {
        auto pages = MakeAnalysisPages(g_OfflineAnalysisParams, false);
        plat::PropertySheet sheet("Offline Filtering and FFT's");
        for (auto& page : pages)
            sheet.addPage(*page);
        sheet.showModeless();
        pages[0]->setText(IdcHighPass, "12345");
        pages[0]->setCheck(IdcRotateEnds, 1);
        ASSERT_TRUE(sheet.selectPage(1));
        pages[1]->setText(IdcFftLength, "16384");
        pages[1]->setCheck(IdcWindowFirst, 0);
        pages[1]->setCheck(IdcWindowFirst + 5, 1);
        sheet.pressButton(plat::IDOK);
        EXPECT_FALSE(sheet.isOpen());
    }
    // With memory back at its defaults, the values checked below can only come from the file.
    ResetAllSettings();
    g_InputWaveFormat.samplesPerSec = 250000;
    ASSERT_EQ(LoadDefaultSettings(0x4), 0x4u);
    EXPECT_EQ(1234, Value(g_OfflineAnalysisParams.highPass));
    EXPECT_EQ(16384, Value(g_OfflineAnalysisParams.fftLength));
    EXPECT_EQ(14, Value(g_OfflineAnalysisParams.fftLog2));
    EXPECT_EQ(5, Value(g_OfflineAnalysisParams.window));
    EXPECT_EQ(1, Value(g_OfflineAnalysisParams.rotateEnds));
    auto pages = MakeAnalysisPages(g_OfflineAnalysisParams, false);
    plat::PropertySheet sheet("Offline Filtering and FFT's");
    for (auto& page : pages)
        sheet.addPage(*page);
    sheet.showModeless();
    EXPECT_EQ(pages[0]->text(IdcHighPass), "12340");
    EXPECT_EQ(pages[0]->check(IdcRotateEnds), 1);
    ASSERT_TRUE(sheet.selectPage(1));
    EXPECT_EQ(pages[1]->text(IdcFftLength), "16384");
    EXPECT_EQ(pages[1]->check(IdcWindowFirst + 5), 1);
    sheet.pressButton(plat::IDCANCEL);
}

// Frequencies typed on the page keep their Hz when a file of another rate
// comes in: shown again at that rate, and read back from the defaults file
// there.
TEST_F(AnalysisPagesTest, TypedFrequenciesKeepTheirHzAtAnotherRate)
{
    // The rates of each row lie on different sides of 50000, so the scale changes between typing
    // and showing. 12340 Hz typed at 192000 are stored as 1234 and have to appear as 12340 at
    // 44100, not as 1234. Every frequency is a multiple of 10, so nothing is lost in the division.
    // 120000 Hz is far above half of 48000 and is shown all the same.
    const struct {
        std::uint32_t typedAt;
        const char* highPass;
        const char* lowPass;
        std::uint32_t shownAt;
    } cases[] = {
        {44100, "200", "20000", 192000},
        {192000, "12340", "30000", 44100},
        {250000, "120000", "0", 48000},
    };
    // Opens the Filters page at the rate now set and reads two of its edits. It leaves by Cancel,
    // so looking neither checks the values against that rate nor saves them.
    const auto shown = [] {
        auto pages = MakeAnalysisPages(g_OfflineAnalysisParams, false);
        plat::PropertySheet sheet("Offline Filtering and FFT's");
        sheet.addPage(*pages[0]);
        sheet.showModeless();
        const std::pair<std::string, std::string> texts{pages[0]->text(IdcHighPass), pages[0]->text(IdcLowPass)};
        sheet.pressButton(plat::IDCANCEL);
        return texts;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.highPass) + " Hz typed at " + std::to_string(c.typedAt));
        ResetAllSettings();
        g_InputWaveFormat.samplesPerSec = c.typedAt;
        {
            auto pages = MakeAnalysisPages(g_OfflineAnalysisParams, false);
            plat::PropertySheet sheet("Offline Filtering and FFT's");
            sheet.addPage(*pages[0]);
            sheet.showModeless();
            pages[0]->setText(IdcHighPass, c.highPass);
            pages[0]->setText(IdcLowPass, c.lowPass);
            sheet.pressButton(plat::IDOK);
            ASSERT_FALSE(sheet.isOpen());
        }
        const std::pair<std::string, std::string> typed{c.highPass, c.lowPass};
        // Only the rate changes here and the block stays in memory; the second check, after the
        // reset, goes through the defaults file instead.
        g_InputWaveFormat.samplesPerSec = c.shownAt;
        EXPECT_EQ(shown(), typed);
        ResetAllSettings();
        g_InputWaveFormat.samplesPerSec = c.shownAt;
        ASSERT_EQ(LoadDefaultSettings(0x4), 0x4u);
        EXPECT_EQ(shown(), typed) << "read back from the defaults file";
    }
    EXPECT_TRUE(answers_->shown().empty());
}

TEST_F(AnalysisPagesTest, ARefusedPageKeepsTheOperatorAndTheBlock)
{
    const AnalysisParams before = g_OfflineAnalysisParams;
    auto pages = MakeAnalysisPages(g_OfflineAnalysisParams, false);
    plat::PropertySheet sheet("Offline Filtering and FFT's");
    for (auto& page : pages)
        sheet.addPage(*page);
    sheet.showModeless();
    pages[0]->setText(IdcNotchFrom, "5000");
    pages[0]->setText(IdcNotchTo, "4000");
    // Leaving a page checks it. The notch would end at 4000, below its start at 5000, so the sheet
    // stays on the Filters page.
    EXPECT_FALSE(sheet.selectPage(1));
    // The Filters page is still the current one, and selecting it again adds no second message:
    // the count below is one.
    ASSERT_TRUE(sheet.selectPage(0));
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Notch filter 2 = 4000");
    EXPECT_EQ(answers_->shown()[0].caption, "Parameter out of range");
    EXPECT_EQ(0, std::memcmp(&before, &g_OfflineAnalysisParams, sizeof before));
    // An end equal to the start is accepted. The page can now be left, and this is when 5000 goes
    // into the block.
    pages[0]->setText(IdcNotchTo, "5000");
    ASSERT_TRUE(sheet.selectPage(1));
    pages[1]->setText(IdcFftLength, "32769");
    sheet.pressButton(plat::IDOK);
    EXPECT_TRUE(sheet.isOpen());
    ASSERT_EQ(answers_->shown().size(), 2u);
    EXPECT_EQ(answers_->shown()[1].text, "Invalid FFT length - it must be a power of 2");
    // The length the block had before; the refused 32769 did not reach it, and OK left the sheet
    // open.
    EXPECT_EQ(1024, Value(g_OfflineAnalysisParams.fftLength));
    sheet.pressButton(plat::IDCANCEL);
    // What the Filters page took when it was left stays.
    EXPECT_EQ(5000, Value(g_OfflineAnalysisParams.notchEnd));
}

// Uses FilterDialog directly on a block that is neither of the globals, with the explaining text
// set before the page is shown.
TEST_F(AnalysisPagesTest, SpeciesSheetShowsItsOwnText)
{
    AnalysisParams species;
    species.highPass = 2000;
    FilterDialog page(species, false);
    page.SetText("This filter is applied to all clicks of this type prior to bearing and rms amplitude "
                 "calculations so that these calculation only use energy from the frequency band(s) of interest.");
    plat::PropertySheet sheet("Species Specific Filtering", 0, plat::PropertySheet::ApplyButton::LeftOut);
    sheet.addPage(page);
    sheet.showModeless();
    // Only the first 38 characters are compared, up to the "o" of "of", so the rest of the text is
    // not covered by this check.
    EXPECT_EQ(page.text(IdcFilterText).substr(0, 38), "This filter is applied to all clicks o");
    EXPECT_EQ(page.text(IdcHighPass), "2000");
    QWidget* window = TopLevel("Species Specific Filtering");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->grab().save(QString::fromStdString(Png("species_specific_filtering"))));
    sheet.pressButton(plat::IDCANCEL);
}

} // namespace
