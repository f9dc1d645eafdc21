// The identification file: every field round trip under any locale, the
// local copy over the global one, defaults of missing keys, write failures.
#include "test_identification_support.h"

#include "session/ClickIdFile.h"
#include "session/ProfileValues.h"
#include "model/SettingsAccessors.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>

using namespace idtest;

namespace {

// Holds no types and starts with the ClickIdNormal scheme, which the tests below rely on when they
// don't set one.
TClickIdSettings Empty() { return TClickIdSettings(TClickIdSettings::NoFiles{}); }

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps "\n" as one byte, so the exact text comparisons hold. The temporary stream
    // closes at the end of the statement, so the text is on disk before the next read. An existing
    // file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The second, default-built iterator marks the end of the stream. A file that can't be opened
    // gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A type whose every field differs from the defaults, reals with fractions.
std::shared_ptr<TClickIdNormal> FullType(const std::string& name, std::uint8_t code)
{
    auto t = NormalType(name, code, 0x2B);
    t->Symbol = 11;
    t->Colour = 0x00A0B0C0;
    t->Plot = 0;
    double v = 0.125;
    // Each field gets its own value, so two keys swapped by the writer or the reader would show
    // up. v grows before it is stored: testF1 gets 0.125 + 1234.5625 = 1234.6875 and testF2 gets
    // 2469.25. Odd codes turn the values negative, which covers the sign as well.
    for (double* f : {&t->testF1, &t->testF2, &t->ctrlF1, &t->ctrlF2, &t->ctrlF2_1, &t->ctrlF2_2, &t->testE1,
                      &t->testE2, &t->ctrlE1, &t->ctrlE2, &t->ctrlE2_1, &t->ctrlE2_2, &t->EnergyDiff,
                      &t->EnergyDiff2, &t->PeakFrequencySearch0, &t->PeakFrequencySearch1, &t->PeakFrequencyRange0,
                      &t->PeakFrequencyRange1, &t->PeakWidth0, &t->PeakWidth1, &t->WidthThresholdDB,
                      &t->ClickLength0, &t->ClickLength1, &t->LengthThresholdDB, &t->meanFrequencySearch0,
                      &t->meanFrequencySearch1, &t->meanFrequencyRange0, &t->meanFrequencyRange1,
                      &t->zeroCrossingSweep0, &t->zeroCrossingSweep1})
        *f = (v += 1234.5625) * (code % 2 ? -1 : 1);   // exact in binary and in 15 digits
    t->useLength = 0;
    t->lengthSpectrumSmooth = 9;
    t->lengthEnvelopeSmooth = 3;
    t->nZeroCrossings0 = 4;
    t->nZeroCrossings1 = 44;
    t->FiltParms.highPass = 1500;
    // A negative value among the filter settings, so that the sign of an integer key is covered
    // too.
    t->FiltParms.notchStart = -3;
    t->FiltParms.notchEnd = 7000;
    t->FiltParms.lowPass = 20000;
    t->FiltParms.rotateEnds = 1;
    return t;
}

// The fields outside ClickTypeTests are compared by name, the rest by its own operator==. A new
// field outside that part must be added here, or the round trip won't notice its loss. Reals are
// compared exactly, which works because FullType picks values that 15 digits hold in full.
bool SameType(const TClickIdNormal& a, const TClickIdNormal& b)
{
    const ClickTypeTests& x = a;
    const ClickTypeTests& y = b;
    return a.Type == b.Type && a.Symbol == b.Symbol && a.Code == b.Code && a.Plot == b.Plot &&
           a.Colour == b.Colour && a.FiltParms.highPass == b.FiltParms.highPass &&
           a.FiltParms.notchStart == b.FiltParms.notchStart && a.FiltParms.notchEnd == b.FiltParms.notchEnd &&
           a.FiltParms.lowPass == b.FiltParms.lowPass && a.FiltParms.rotateEnds == b.FiltParms.rotateEnds &&
           x == y;
}

// A desktop locale with a comma decimal separator for numbers, when one is installed.
class CommaLocale {
public:
    // A null name only asks for the current locale. The answer is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    CommaLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        // The first name that is installed wins. A failed setlocale returns null and leaves the
        // locale as it was, so with none installed the loop changes nothing.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) {
                active_ = true;
                break;
            }
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT, so
    // the comma doesn't leak into later tests.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

} // namespace

TEST(ClickIdFile, EveryFieldRoundTripsUnderAnyLocale)
{
    TempFolders folders;
    TClickIdSettings written = Empty();
    written.idScheme = ClickIdMatlab;
    // Code 3 is odd and 200 is even, so one type carries negative reals and the other positive
    // ones.
    written.normalTypes = {FullType("Sperm", 3), FullType("Porpoise", 200)};
    written.matlabFunctionPath = "/opt/classifiers/clicks.m";
    // Plot is left unset here on purpose of the last check: the value 1 found after the read is
    // the one a new type starts with.
    auto m = std::make_shared<TClickIdSet>();
    m->Type = "Dolphin";
    m->Symbol = 6;
    m->Colour = 0x00123456;
    m->Code = 1;
    written.matlabTypes = {m};

    CommaLocale comma;   // when none is installed, the C locale checks the same path
    const auto path = folders.Home() / "round.ini";
    ASSERT_TRUE(written.WriteFile(path));
    // The text itself is checked because a writer and a reader that both used a comma would still
    // agree with each other. The value is -(0.125 + 2 * 1234.5625), negative because "Sperm" has
    // the odd code 3.
    EXPECT_NE(ReadText(path).find("testF2=-2469.25\n"), std::string::npos);

    TClickIdSettings read = Empty();
    ASSERT_TRUE(read.ReadFile(path));
    EXPECT_EQ(read.idScheme, ClickIdMatlab);
    // ASSERT rather than EXPECT, since the loop below indexes both entries.
    ASSERT_EQ(read.normalTypes.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(SameType(*read.normalTypes[i]->AsNormal(), *written.normalTypes[i]->AsNormal())) << i;
    EXPECT_EQ(read.matlabFunctionPath, written.matlabFunctionPath);
    ASSERT_EQ(read.matlabTypes.size(), 1u);
    EXPECT_EQ(read.matlabTypes[0]->Type, "Dolphin");
    EXPECT_EQ(read.matlabTypes[0]->Symbol, 6);
    EXPECT_EQ(read.matlabTypes[0]->Colour, 0x00123456u);
    EXPECT_EQ(read.matlabTypes[0]->Code, 1);
    EXPECT_EQ(read.matlabTypes[0]->Plot, 1);
}

TEST(ClickIdFile, ValuesAsWrittenByHandOrUnderAnotherLocale)
{
    // The whole text must be a number: "12abc" and "1.5" give no value instead of 12 and 1, and a
    // bare "0x" has no digits to read.
    struct Integer {
        const char* text;
        std::optional<std::int32_t> value;
    } integers[] = {{"31", 31}, {"0x1F", 31}, {"0X1f", 31}, {"-4", -4}, {"+4", 4}, {"0x", std::nullopt},
                    {"12abc", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}};
    for (const Integer& c : integers)
        EXPECT_EQ(ParseProfileInteger(c.text), c.value) << c.text;

    // Either a point or a comma separates the decimals, so files written under another locale
    // still load. Text left over after the number, as in "1.2.3", makes it no value.
    struct Real {
        const char* text;
        std::optional<double> value;
    } reals[] = {{"0.5", 0.5}, {"0,5", 0.5}, {"-6", -6.0}, {"1e3", 1000.0}, {"", std::nullopt},
                 {"abc", std::nullopt}, {"1.2.3", std::nullopt}};
    for (const Real& c : reals)
        EXPECT_EQ(ParseProfileReal(c.text), c.value) << c.text;

    CommaLocale comma;
    EXPECT_EQ(FormatProfileReal(0.5), "0.5");
    EXPECT_EQ(FormatProfileReal(-6.0), "-6");
    EXPECT_EQ(FormatProfileReal(0.1), "0.1");
    // Reals are written with 15 significant digits: four before the point leave eleven after it,
    // and the last one rounds up from 5 to 6. The same limit makes 0.1 come out as "0.1" without a
    // tail of binary noise.
    EXPECT_EQ(FormatProfileReal(1234.56789012345678), "1234.56789012346");
}

TEST(ClickIdFile, MissingKeysSectionsAndTheSchemeKey)
{
    TempFolders folders;
    const auto path = folders.Home() / "hand.ini";
    TClickIdSettings s = Empty();
    // A marker type: if a refused read touched the list, it would be gone or joined by others.
    s.normalTypes = {NormalType("keep", 4)};

    // No "ClickIdNormal" section (or no file): nothing changes.
    WriteText(path, "[Click Identification]\nId Scheme=2\n");
    // The file does name a scheme, but without the [ClickIdNormal] section the read is refused
    // before that scheme is applied, so the scheme stays ClickIdNormal below.
    EXPECT_FALSE(s.ReadFile(path));
    EXPECT_FALSE(s.ReadFile(folders.Home() / "missing.ini"));
    EXPECT_FALSE(s.ReadFile(""));
    EXPECT_EQ(s.idScheme, ClickIdNormal);
    ASSERT_EQ(s.normalTypes.size(), 1u);

    // A missing scheme is none; hexadecimal counts; a type's missing keys
    // take the defaults of the file, not of a new type, where they differ.
    WriteText(path, "[clickidnormal]\nCount=0x1\nType0=Sparse\n[ID_Normal_Sparse]\nCode=0x1F\n"
                    "testF1=1,5\nWidthThresholdDB=bad\n");
    // Section names match regardless of case. Type0=Sparse only leads to the section
    // [ID_Normal_Sparse], where the type's own values are.
    EXPECT_TRUE(s.ReadFile(path));
    EXPECT_EQ(s.idScheme, ClickIdNone);
    ASSERT_EQ(s.normalTypes.size(), 1u);
    const TClickIdNormal& t = *s.normalTypes[0]->AsNormal();
    // The name in the list is not taken as the type's name. That comes from the Type key of its
    // section, which is missing here.
    EXPECT_EQ(t.Type, "Unknown");
    EXPECT_EQ(t.Code, 31);
    EXPECT_EQ(t.Plot, 1);
    EXPECT_EQ(t.cutSelection, 0x17);
    EXPECT_EQ(t.testF1, 1.5);
    // A value that can't be parsed counts as missing, so "bad" gives the default and doesn't fail
    // the read.
    EXPECT_EQ(t.WidthThresholdDB, -6.0);
    EXPECT_EQ(t.nZeroCrossings1, 20);
    EXPECT_EQ(t.zeroCrossingSweep1, 100.0);
    EXPECT_EQ(t.lengthEnvelopeSmooth, 5);
    EXPECT_EQ(t.FiltParms.highPass, 200);
}

// A list's count goes no further than the types the file names and the 254
// a list holds; a larger count is told once, naming the file, however often
// the file is read.
TEST(ClickIdFile, ACountBeyondTheFileReadsTheTypesItHoldsAndIsToldOnce)
{
    TempFolders folders;
    const auto path = folders.Home() / "counts.ini";
    std::string many = "[ClickIdNormal]\nCount=300\n";
    for (int i = 0; i < 300; ++i)
        many += "Type" + std::to_string(i) + "=t" + std::to_string(i) + "\n";
    const std::string told = "The click identification file " + path.string() + " gives Count=";
    struct Case {
        const char* name;
        std::string text;
        std::size_t normal, matlab;
        std::vector<std::string> findings;
    };
    // The count is cut to the last named position plus one, not to the number of names: Type0 and
    // TYPE2 allow three entries, so Count=3 stands there without a message. With Type0 and Type1
    // only, 2147483647 becomes 2. A negative count gives an empty list and is not reported.
    const Case cases[] = {
        {"an absurd count of energy-band types",
         "[ClickIdNormal]\nCount=2147483647\nType0=A\nType1=B\n[ID_Normal_A]\nCode=1\n[ID_Normal_B]\nCode=2\n", 2, 0,
         {told + "2147483647 in [ClickIdNormal], but holds 2 types: the types it holds are used"}},
        {"an absurd count of Matlab types",
         "[ClickIdNormal]\nCount=0\n[MatlabFunction]\nFunction=c.m\nCount=50000000\n[id_matlab_0]\nType=x\n", 0, 1,
         {told + "50000000 in [MatlabFunction], but holds 1 type: the types it holds are used"}},
        {"more types than a list holds", many, 254, 0,
         {told + "300 in [ClickIdNormal], more than the 254 click types the program takes: the first 254 are used"}},
        // A position between named ones is read with the defaults, as before.
        {"a gap in the names", "[ClickIdNormal]\nCount=3\nType0=A\nTYPE2=C\n", 3, 0, {}},
        {"a negative count", "[ClickIdNormal]\nCount=-5\nType0=A\n", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(path, c.text);
        TClickIdSettings s = Empty();
        ASSERT_TRUE(s.ReadFile(path));
        EXPECT_EQ(s.normalTypes.size(), c.normal);
        EXPECT_EQ(s.matlabTypes.size(), c.matlab);
        // The second read comes before the findings are taken, so a message repeated for each read
        // would show up twice in the comparison below.
        ASSERT_TRUE(s.ReadFile(path));
        std::vector<std::string> findings;
        for (const plat::BoxMessage& box : s.TakeReadFindings()) {
            EXPECT_EQ(box.caption, "Click Identification");
            findings.push_back(box.text);
        }
        EXPECT_EQ(findings, c.findings);
        // Taking the findings empties them, yet a further read adds nothing: the settings remember
        // what was told, beyond the messages still waiting.
        ASSERT_TRUE(s.ReadFile(path));
        EXPECT_TRUE(s.TakeReadFindings().empty());
    }
}

TEST(ClickIdFile, AnEmptyTypeListKeepsTheSchemeAndTheMatlabSetup)
{
    TempFolders folders;
    const auto path = folders.Home() / "matlab.ini";
    TClickIdSettings written = Empty();
    written.idScheme = ClickIdMatlab;
    written.matlabFunctionPath = "/opt/c.m";
    written.matlabTypes = {std::make_shared<TClickIdSet>(), std::make_shared<TClickIdSet>()};
    ASSERT_TRUE(written.WriteFile(path));

    TClickIdSettings read = Empty();
    // The read succeeds only if the writer puts out [ClickIdNormal] even for an empty list, since
    // a file without that section is refused.
    ASSERT_TRUE(read.ReadFile(path));
    EXPECT_EQ(read.idScheme, ClickIdMatlab);
    EXPECT_EQ(read.matlabTypes.size(), 2u);
    EXPECT_EQ(read.matlabFunctionPath, "/opt/c.m");

    // An emptied Matlab list stays empty; the stale sections stay in the file.
    written.matlabTypes.clear();
    // Writing updates the existing file instead of starting a new one, so the section of the
    // second Matlab type survives. The reader must go by the count and not by the sections it
    // finds. Reading into the object that still holds two types shows that the list is replaced.
    ASSERT_TRUE(written.WriteFile(path));
    ASSERT_TRUE(read.ReadFile(path));
    EXPECT_TRUE(read.matlabTypes.empty());
    EXPECT_NE(ReadText(path).find("[ID_Matlab_1]"), std::string::npos);
}

TEST(ClickIdFile, TheLocalCopyOverridesTheGlobalOne)
{
    TempFolders folders;
    TClickIdSettings s = Empty();
    // With no click file open there is no data folder to use, so both names lead to the same file.
    EXPECT_EQ(LocalClickIdFileName(), GlobalClickIdFileName());
    EXPECT_EQ(GlobalClickIdFileName(), folders.Home() / "SDXClickID.ini");

    s.normalTypes = {NormalType("global", 1)};
    ASSERT_TRUE(s.WriteFile(GlobalClickIdFileName()));
    folders.OpenClickFile();
    EXPECT_EQ(LocalClickIdFileName(), folders.Data() / "SDXClickID.ini");

    // A data folder used for the first time: the global settings stay.
    TClickIdSettings loaded = Empty();
    // No local file exists yet. Its failed read changes nothing, which leaves what the global file
    // gave.
    loaded.LoadAll();
    ASSERT_EQ(loaded.normalTypes.size(), 1u);
    EXPECT_EQ(loaded.normalTypes[0]->Type, "global");
    // LoadAll also rebuilds the code tables, as GetType finds the type without a call to
    // BuildCodeTables here.
    EXPECT_EQ(loaded.GetType(1), loaded.normalTypes[0]);

    s.normalTypes = {NormalType("local", 2)};
    s.idScheme = ClickIdMatlab;
    ASSERT_TRUE(s.WriteFile(LocalClickIdFileName()));
    loaded.LoadAll();
    EXPECT_EQ(loaded.idScheme, ClickIdMatlab);
    ASSERT_EQ(loaded.normalTypes.size(), 1u);
    EXPECT_EQ(loaded.normalTypes[0]->Type, "local");

    // Saving puts the same settings into both copies.
    loaded.idScheme = ClickIdNormal;
    // The global file still holds the type "global" from the first write, so finding "local" in it
    // below proves that SaveAll wrote there too.
    ASSERT_TRUE(loaded.SaveAll());
    TClickIdSettings global = Empty();
    ASSERT_TRUE(global.ReadFile(GlobalClickIdFileName()));
    EXPECT_EQ(global.normalTypes[0]->Type, "local");
    EXPECT_EQ(global.idScheme, ClickIdNormal);
}

TEST(ClickIdFile, AReadOnlyOrUnreachableFileIsReportedAndLeftAlone)
{
    TempFolders folders;
    auto answers = std::make_shared<plat::ScriptedAnswers>();
    // Message boxes go to the scripted answers, which record them for the checks below. The
    // services installed before are kept to be put back at the end.
    auto previous = plat::installUiServices(answers);
    TClickIdSettings s = Empty();
    s.normalTypes = {NormalType("a", 1)};

    const auto path = folders.Home() / "locked.ini";
    WriteText(path, "[ClickIdNormal]\nCount=0\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(s.WriteFile(path));
    // The old text is intact, so a refused write must not have emptied the file first.
    EXPECT_EQ(ReadText(path), "[ClickIdNormal]\nCount=0\n");
    // The parent folder doesn't exist, and WriteFile reports that instead of creating it.
    const auto missing = folders.Home() / "no-such-folder" / "SDXClickID.ini";
    EXPECT_FALSE(s.WriteFile(missing));

    const auto shown = answers->shown();
    // One message for each failed write, in the order of the calls, each with the path and the
    // system's reason.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Unable to write to " + path.string() + "\nPermission denied");
    EXPECT_EQ(shown[1].text, "Unable to write to " + missing.string() + "\nNo such file or directory");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    plat::installUiServices(previous);
}
