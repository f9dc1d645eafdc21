// Click types, codes and the per-code tables.
#include "test_identification_support.h"

#include <gtest/gtest.h>

using namespace idtest;

namespace {

// No types, and the ClickIdNormal scheme, so the tests that set no scheme work on normalTypes.
TClickIdSettings Empty() { return TClickIdSettings(TClickIdSettings::NoFiles{}); }

} // namespace

TEST(ClickIdSettings, CodesOfTheCurrentList)
{
    TClickIdSettings s = Empty();
    EXPECT_EQ(s.NextFreeCode(), 1);
    // Fills every code a type can have, with code n at index n - 1 and named "t" plus n.
    for (int code = 1; code <= 254; ++code)
        s.normalTypes.push_back(NormalType(std::to_string(code).insert(0, 1, 't'), static_cast<std::uint8_t>(code)));
    // 0 says that no code from 1 to 254 is left.
    EXPECT_EQ(s.NextFreeCode(), 0);

    s.normalTypes.erase(s.normalTypes.begin() + 199);   // code 200 free again
    EXPECT_EQ(s.NextFreeCode(), 200);
    EXPECT_FALSE(s.IsCodeUnique(20));
    // The second argument leaves one type out of the search. Index 19 holds code 20 itself, so a
    // type being edited doesn't clash with its own code.
    EXPECT_TRUE(s.IsCodeUnique(20, s.normalTypes[19].get()));
    EXPECT_EQ(s.IndexOfCode(21), 20);
    EXPECT_EQ(s.IndexOfCode(200), -1);
    EXPECT_EQ(s.GetTypeName(3), "t3");
    EXPECT_EQ(s.GetTypeName(0), "");

    // The Matlab list is another list; no scheme has none.
    s.idScheme = ClickIdMatlab;
    EXPECT_TRUE(s.IsCodeUnique(20));
    s.idScheme = ClickIdNone;
    // The list can be null when there is no scheme, so callers must check it. The code searches
    // treat that like an empty list: each code is unique and has no index.
    EXPECT_EQ(s.GetTypeList(0), nullptr);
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
    later->Plot = 0;
    s.normalTypes = {first, later};
    // The tables are filled in list order, so the second type with code 7 overwrites the first.
    s.BuildCodeTables();
    EXPECT_EQ(s.GetType(7), later);
    EXPECT_EQ(s.GetSymbol(7), 9u);
    EXPECT_EQ(s.GetPlotFlag(7), 0);
    EXPECT_EQ(s.GetColour(7), 0x00FF00u);
    EXPECT_EQ(s.GetType(8), nullptr);
    // No colour is an empty optional, because 0 is itself a valid colour.
    EXPECT_FALSE(s.GetColour(8).has_value());
    // Names and indexes come from a search of the list that stops at the first match, unlike the
    // tables, which give the later type.
    EXPECT_EQ(s.GetTypeName(7), "first");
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
    // The flag of code 0 follows the setting at the time of the call, without a rebuild.
    EXPECT_EQ(s.GetPlotFlag(0), 1);

    s.idScheme = ClickIdNone;
    s.normalTypes = {NormalType("a", 1)};
    // The scheme decides what enters the tables: the type with code 1 is in normalTypes but is
    // left out, and code 0 isn't drawn although showUndefinedType is still 1.
    s.BuildCodeTables();
    EXPECT_EQ(s.GetPlotFlag(0), 0);
    EXPECT_EQ(s.GetPlotFlag(1), 0);
    EXPECT_EQ(s.GetType(1), nullptr);

    // Matlab scheme with no types: only code 0 is drawn.
    s.idScheme = ClickIdMatlab;
    s.BuildCodeTables();
    EXPECT_EQ(s.GetPlotFlag(0), 1);
    EXPECT_EQ(s.GetPlotFlag(1), 0);
}

TEST(ClickIdSettings, TypesStayValidWhileTheTablesHoldThem)
{
    TempFolders folders;
    TClickIdSettings s = Empty();
    s.normalTypes = {NormalType("gone", 5)};
    s.BuildCodeTables();
    // A second owner besides the tables, used at the end to show that a type outlives a rebuild
    // for whoever still holds it.
    std::shared_ptr<TClickIdSet> held = s.GetType(5);
    // A file read replaces the list without rebuilding the tables yet (as the
    // identification form's Cancel leaves them).
    TClickIdSettings other = Empty();
    other.normalTypes = {NormalType("new", 6)};
    ASSERT_TRUE(other.WriteFile(folders.Home() / "other.ini"));
    ASSERT_TRUE(s.ReadFile(folders.Home() / "other.ini"));
    // The list now has only code 6, but the tables share ownership of the old type, so it stays
    // valid until they are rebuilt.
    EXPECT_EQ(s.GetType(5)->Type, "gone");
    EXPECT_EQ(held->Type, "gone");
    s.BuildCodeTables();
    EXPECT_EQ(s.GetType(5), nullptr);
    EXPECT_EQ(held->Code, 5);
}
