/*
 * Checks the static menu, tool bar and string tables directly, with no application or window
 * started. The menu is a flat list in which pop-up and end entries act as brackets, so one test
 * tracks nesting depth and another gathers ids and state flags. The tool bar is flattened into one
 * string, so a single comparison covers order, ids and widths.
 */
#include "resources/MainMenu.h"
#include "resources/StringTable.h"
#include "resources/ToolsToolBar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using plat::MenuEntry;
using plat::ToolBarEntry;

TEST(MainMenu, TopLevelPopupsInOrderAndBalanced)
{
    std::vector<std::string> titles;
    int depth = 0;
    for (const MenuEntry& entry : res::MainMenu()) {
        // The increment runs for pop-ups only, because && stops at the kind test. A pop-up met at
        // depth 0 gives a title; one nested inside it just raises the depth.
        if (entry.kind == MenuEntry::Popup && depth++ == 0)
            titles.emplace_back(entry.text);
        if (entry.kind == MenuEntry::End) {
            // The depth is compared before it drops, so an end entry with no open pop-up stops the
            // test instead of driving the count negative.
            ASSERT_GT(depth--, 0);
        }
        if (entry.kind != MenuEntry::Popup && entry.kind != MenuEntry::End) {
            ASSERT_GT(depth, 0) << "every item sits in a pop-up";
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Detection", "&Analysis", "Di&splay", "&Tracker",
                                                "&Events", "&Sound", "&Window", "&Help"}));
}

TEST(MainMenu, ItemsStatesAndHints)
{
    std::vector<std::uint32_t> ids;
    std::set<std::uint32_t> greyed, checked;
    int separators = 0;
    for (const MenuEntry& entry : res::MainMenu()) {
        if (entry.kind == MenuEntry::Item) {
            ids.push_back(entry.id);
            if (entry.flags & MenuEntry::Greyed)
                greyed.insert(entry.id);
            if (entry.flags & MenuEntry::Checked)
                checked.insert(entry.id);
        }
        separators += entry.kind == MenuEntry::Separator;
    }
    EXPECT_EQ(ids.size(), 92u);
    EXPECT_EQ(separators, 20);
    // The vector keeps menu order and repeats; a repeated id would make the set smaller.
    EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()).size(), ids.size()) << "ids are unique";
    EXPECT_EQ(greyed, (std::set<std::uint32_t>{53, 54}));
    EXPECT_EQ(checked, (std::set<std::uint32_t>{109, 114, 153}));
    EXPECT_EQ(ids.front(), 1u);
    EXPECT_EQ(ids.back(), 24485u);

    EXPECT_EQ(res::LoadString(159), "Seledt mixer and recorder applications");
    EXPECT_EQ(res::LoadString(24482), "About the Sonadex application");
    EXPECT_EQ(res::LoadString(120), "Group clicks into events");
    EXPECT_EQ(res::LoadString(19), "Store click information in .clk file");
    for (std::uint32_t withoutHint : {5u, 31u, 15u, 16u, 118u, 18000u, 24310u, 24485u})
        EXPECT_FALSE(res::LoadString(withoutHint)) << withoutHint;
}

TEST(ToolsToolBar, Layout)
{
    std::string layout;
    for (const ToolBarEntry& entry : res::ToolsToolBar()) {
        if (!layout.empty())
            layout += ' ';
        // A button becomes its bare id, a separator of width 12 becomes "|12", and the remaining
        // kind becomes id and width, as in "T5518:16".
        if (entry.kind == ToolBarEntry::Button)
            layout += std::to_string(entry.id);
        else if (entry.kind == ToolBarEntry::Separator)
            layout.append("|").append(std::to_string(entry.width));
        else
            layout.append("T").append(std::to_string(entry.id)).append(":").append(std::to_string(entry.width));
    }
    EXPECT_EQ(layout, "1 2 4 |6 21 11 12 17 |12 51 52 |12 19 20 |12 83 84 85 150 156 152 |6 "
                      "102 103 104 105 106 |12 23 25 24 |12 T5518:16 |6 T5519:3 |12 24480");
}

} // namespace
