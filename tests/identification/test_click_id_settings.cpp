// Click types, codes and the per-code tables; classification by the first
// accepting type.
#include "test_identification_support.h"

#include "identification/ClickClassifier.h"
#include "model/ClickTypeServices.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/SecondLevelTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace idtest;

namespace {

// Checks how type codes are handed out, looked up and drawn, and how a click gets its code. Free
// codes, uniqueness, names and indexes are worked out from the current list, whereas types,
// symbols, pens, brushes and plot flags come from tables that follow the list only after
// BuildCodeTables. The tests change the list, the scheme or a display setting and look at both
// sides, before and after a rebuild. Classification is then run on a synthetic tone, first with a
// settings object passed in and then through the process-wide one.
TClickIdSettings Empty() { return TClickIdSettings(TClickIdSettings::NoFiles{}); }

// A 5 kHz tone burst of 512 frames.
std::unique_ptr<OldClick> ToneClick()
{
    std::vector<std::int16_t> frames(1024);
    for (int i = 0; i < 512; ++i) {
        const double shape = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / 511);
        const auto v = static_cast<std::int16_t>(8000 * shape * std::sin(2 * std::numbers::pi * 5000 * i / 44100.0));
        frames[static_cast<std::size_t>(2 * i)] = frames[static_cast<std::size_t>(2 * i + 1)] = v;
    }
    NewClick open;
    open.Set(frames.data(), 1000);
    return open.MakeOldClick(frames.data(), 1024, 512, 3, 1);
}

// A type that accepts only peak frequencies within [low, high].
std::shared_ptr<TClickIdNormal> PeakType(const std::string& name, std::uint8_t code, double low, double high)
{
    auto type = NormalType(name, code, TestPeakFrequency);
    type->PeakFrequencySearch1 = 20000;
    type->PeakFrequencyRange0 = low;
    type->PeakFrequencyRange1 = high;
    return type;
}

} // namespace

TEST(ClickIdSettings, CodesOfTheCurrentList)
{
    TClickIdSettings s = Empty();
    EXPECT_EQ(s.NextFreeCode(), 1);
    // Fills every code a type may have, so that the next free code is 0, which means none is left.
    // Each type's index is its code minus 1.
    for (int code = 1; code <= 254; ++code)
        s.normalTypes.push_back(NormalType("t" + std::to_string(code), static_cast<std::uint8_t>(code)));
    EXPECT_EQ(s.NextFreeCode(), 0);

    s.normalTypes.erase(s.normalTypes.begin() + 199);   // code 200 free again
    EXPECT_EQ(s.NextFreeCode(), 200);
    EXPECT_FALSE(s.IsCodeUnique(20));
    // The second argument names a type to leave out of the comparison, so a type being edited does
    // not clash with its own code. Index 19 holds code 20.
    EXPECT_TRUE(s.IsCodeUnique(20, s.normalTypes[19].get()));
    EXPECT_EQ(s.IndexOfCode(21), 20);
    EXPECT_EQ(s.IndexOfCode(200), -1);
    EXPECT_EQ(s.GetTypeName(3), "t3");
    EXPECT_EQ(s.GetTypeName(0), "");

    // The Matlab list is another list; no scheme has none.
    s.idScheme = ClickIdMatlab;
    // Code 20 is still taken in the normal list, but only the list of the current scheme counts.
    EXPECT_TRUE(s.IsCodeUnique(20));
    s.idScheme = ClickIdNone;
    EXPECT_EQ(s.GetTypeList(0), nullptr);
    // The argument picks the list whatever the current scheme is; here that is ClickIdNone.
    EXPECT_EQ(s.GetTypeList(1), &s.normalTypes);
    EXPECT_TRUE(s.IsCodeUnique(20));
    EXPECT_EQ(s.IndexOfCode(20), -1);
}

TEST(ClickIdSettings, TablesDescribeTheLaterTypeOfACode)
{
    g_DisplayParams.showUndefinedType = 1;
    TClickIdSettings s = Empty();
    auto first = NormalType("first", 7);
    first->Colour = 0x0000FF;
    first->Symbol = 4;
    auto later = NormalType("later", 7);
    later->Colour = 0x00FF00;
    later->Symbol = 9;
    // The earlier type keeps its own plot flag, so the 0 found below shows that the flag, too, is
    // taken from the later one.
    later->Plot = 0;
    s.normalTypes = {first, later};
    s.BuildCodeTables();
    EXPECT_EQ(s.GetType(7), later);
    EXPECT_EQ(s.GetSymbol(7), 9u);
    EXPECT_EQ(s.GetPlotFlag(7), 0);
    EXPECT_EQ(s.GetPen(7), (plat::PenStyle{0x00FF00, 1, plat::PenSolid}));
    EXPECT_EQ(s.GetBrush(7), (plat::BrushStyle{0x00FF00, plat::BrushSolid}));
    EXPECT_EQ(s.GetType(8), nullptr);
    EXPECT_FALSE(s.GetPen(8).has_value());
    // The name is looked up in the list, where the first match wins, so it differs from the type
    // that the table gives for the same code.
    EXPECT_EQ(s.GetTypeName(7), "first");

    // Classification still stops at the first type that accepts.
    auto click = ToneClick();
    EXPECT_EQ(ClassifyNormal(s, *click), 7);
    EXPECT_EQ(s.IndexOfCode(7), 0);
}

TEST(ClickIdSettings, UndefinedClicksFollowTheDisplaySettingAndNoSchemeDrawsNothing)
{
    TClickIdSettings s = Empty();
    g_DisplayParams.showUndefinedType = 0;
    s.BuildCodeTables();
    EXPECT_EQ(s.GetPlotFlag(0), 0);
    // The defaults file loaded after the tables were built still counts.
    g_DisplayParams.showUndefinedType = 1;
    EXPECT_EQ(s.GetPlotFlag(0), 1);

    s.idScheme = ClickIdNone;
    s.normalTypes = {NormalType("a", 1)};
    s.BuildCodeTables();
    // Having no scheme outweighs showUndefinedType, which is still 1 here.
    EXPECT_EQ(s.GetPlotFlag(0), 0);
    EXPECT_EQ(s.GetPlotFlag(1), 0);
    // The type is in the normal list, but with no scheme the rebuild enters none of it in the
    // tables.
    EXPECT_EQ(s.GetType(1), nullptr);

    // Matlab scheme with no types: only code 0 is drawn.
    s.idScheme = ClickIdMatlab;
    s.BuildCodeTables();
    EXPECT_EQ(s.GetPlotFlag(0), 1);
    // Type "a" is still in the normal list; the rebuild goes by the empty Matlab list, so code 1
    // stays undrawn.
    EXPECT_EQ(s.GetPlotFlag(1), 0);
}

TEST(ClickIdSettings, TypesStayValidWhileTheTablesHoldThem)
{
    TempFolders folders;
    TClickIdSettings s = Empty();
    s.normalTypes = {NormalType("gone", 5)};
    s.BuildCodeTables();
    // A second owner beside the table, needed to see below that the object outlives its table
    // entry.
    std::shared_ptr<TClickIdSet> held = s.GetType(5);
    // A file read replaces the list without rebuilding the tables yet (as the
    // identification form's Cancel leaves them).
    TClickIdSettings other = Empty();
    other.normalTypes = {NormalType("new", 6)};
    ASSERT_TRUE(other.WriteFile(folders.Home() / "other.ini"));
    ASSERT_TRUE(s.ReadFile(folders.Home() / "other.ini"));
    EXPECT_EQ(s.GetType(5)->Type, "gone");
    EXPECT_EQ(held->Type, "gone");
    s.BuildCodeTables();
    // The rebuilt table knows only code 6 from the file, so held is now what keeps the old type
    // alive.
    EXPECT_EQ(s.GetType(5), nullptr);
    EXPECT_EQ(held->Code, 5);
}

TEST(Classification, FirstAcceptingTypeInListOrder)
{
    g_OfflineAnalysisParams.highPass = 0;
    auto click = ToneClick();
    // In the last case "any" has no tests and so accepts every click; the matching type behind it
    // is never reached, and the code is 9, not 2.
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<TClickIdSet>> types;
        std::uint8_t code;
    } cases[] = {
        {"no types", {}, 0},
        {"none accepts", {PeakType("a", 1, 8000, 9000), PeakType("b", 2, 100, 200)}, 0},
        {"the second accepts", {PeakType("a", 1, 8000, 9000), PeakType("b", 2, 4500, 5500)}, 2},
        {"both accept", {PeakType("a", 3, 4000, 6000), PeakType("b", 2, 4500, 5500)}, 3},
        {"no tests first", {NormalType("any", 9, 0), PeakType("b", 2, 4500, 5500)}, 9},
    };
    TClickIdSettings s = Empty();
    for (const Case& c : cases) {
        // Replacing the list is enough, with no rebuild of the tables, because classification does
        // not use them.
        s.normalTypes = c.types;
        EXPECT_EQ(ClassifyNormal(s, *click), c.code) << c.what;
    }
    g_OfflineAnalysisParams = AnalysisParams{};
}

TEST(Classification, ByTheSchemeOfTheProcessSettings)
{
    TClickIdSettings s = Empty();
    // With no tests to fail, this type accepts any click, so the codes below depend on the scheme
    // alone.
    s.normalTypes = {NormalType("any", 12, 0)};
    s.BuildCodeTables();
    TClickIdSettings* saved = g_ClickIdSettings;
    g_ClickIdSettings = &s;
    InstallClickClassifier();
    auto click = ToneClick();

    struct Case {
        std::uint32_t scheme;
        std::uint8_t code;
        bool prepared;
    } cases[] = {{ClickIdNormal, 12, true}, {ClickIdMatlab, 0, false}, {ClickIdNone, 0, false}, {7, 0, false}};
    for (const Case& c : cases) {
        s.idScheme = c.scheme;
        EXPECT_EQ(ClassifyClick(*click), c.code) << c.scheme;
        EXPECT_EQ(PrepareClickId(0), c.prepared);
    }

    // A classified new click gets its code before its delay is measured.
    s.idScheme = ClickIdNormal;
    g_TriggerParams.classifyNewClicks = 1;
    // A new click that has not been through ClassifyClick, so the code in its header can only come
    // from SecondLevelTrigger.
    auto fresh = ToneClick();
    EXPECT_TRUE(SecondLevelTrigger(*fresh, false));
    EXPECT_EQ(+fresh->HeaderSet(1).Type, 12);
    g_TriggerParams.classifyNewClicks = 0;

    installClickTypeServices(nullptr);
    g_ClickIdSettings = saved;
}
