#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string> arguments;
    std::string startupText;
    std::optional<std::string> configuration;
};

TEST(CommandLine, FileNamesAndConfigurationNames)
{
    const Case cases[] = {
        {{"-n", "ship1", "a.clk"}, "", "a.clk"},             // still in name mode: the later name wins
        {{"a.clk", "-n", "ship1"}, "a.clk ", "ship1"},
        {{"-x", "a.clk"}, "a.clk ", std::nullopt},           // any other option returns to file mode
        {{"a.clk", "b.clk"}, "a.clk b.clk ", std::nullopt},
        {{"", "a.clk", ""}, "a.clk ", std::nullopt},         // empty arguments are skipped
        {{"-n", "", "ship2"}, "", "ship2"},
        {{}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.startupText, c.startupText) << c.arguments.size();
        EXPECT_EQ(line.configurationName, c.configuration) << c.startupText;
    }
}

// The start-up text keeps whole names while they fit its 309 characters; the
// first that does not fit and the names after it are left out (and kept to
// be told of), options still count.
TEST(CommandLine, LongTextKeepsWholeNamesAndStillReadsOptions)
{
    const std::string a(200, 'a');
    const std::string b(108, 'b');   // a + blank + b + blank = 310: one too many
    const std::string c(50, 'c');
    CommandLine line = ParseCommandLine({a, b, "c.clk", "-n", "ship1"});
    EXPECT_EQ(line.startupText, a + " ");
    EXPECT_EQ(line.configurationName, "ship1");
    EXPECT_EQ(line.namesLeftOut, (std::vector<std::string>{b, "c.clk"}));

    line = ParseCommandLine({a, std::string(107, 'b'), c});   // exactly 309 characters
    EXPECT_EQ(line.startupText.size(), 309u);
    EXPECT_EQ(line.startupText, a + " " + std::string(107, 'b') + " ");

    EXPECT_EQ(line.namesLeftOut, std::vector<std::string>{c});

    line = ParseCommandLine({std::string(400, 'x'), "-n", "ship1", "short.clk"});
    EXPECT_EQ(line.startupText, "");
    EXPECT_EQ(line.configurationName, "short.clk");
    EXPECT_EQ(line.namesLeftOut, std::vector<std::string>{std::string(400, 'x')});
}

} // namespace
