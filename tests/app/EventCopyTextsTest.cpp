// The texts of "Copy from clk file to database": what the question says the
// database would lose, and what the report says was written against what
// the click file's events hold.
#include "app/EventCopyTexts.h"

#include <gtest/gtest.h>

namespace {

// The whole question when the database loses nothing, and the opening of every longer one.
const std::string Asked = "Are you sure you want to copy all event data from the file to the database\n"
                          "This will override existing database information";

// The five numbers are the file's events to be replaced, how many of them have comments, the
// events labelled in the database only, how many of those have comments, and the clicks these
// lose. A line appears only for a nonzero event count, and the wording follows singular and
// plural: {0, 0, 1, 0, 1} gives "1 event" losing "its 1 click".
TEST(EventCopyTexts, TheQuestionSaysWhatTheDatabaseWouldLose)
{
    const struct {
        DatabaseEventsTaken taken;
        std::string text;
    } cases[] = {
        {{}, Asked},
        {{2, 0, 0, 0, 0}, Asked + "\n\nIn the database:\n2 events of this file will be replaced by new ones"},
        {{1, 1, 0, 0, 0}, Asked + "\n\nIn the database:\n1 event of this file (1 with a comment) will be replaced by new ones"},
        {{0, 0, 1, 0, 1}, Asked + "\n\nIn the database:\n1 event labelled in the database only will lose its 1 click"},
        {{5, 2, 3, 1, 40},
         Asked + "\n\nIn the database:\n5 events of this file (2 with comments) will be replaced by new ones\n"
                 "3 events labelled in the database only (1 with a comment) will lose their 40 clicks"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyToDatabaseQuestion(c.taken), c.text);
}

// Each event is given as its number, its clicks in the file and the clicks written. With {1, 3,
// 0}, {2, 10, 10} and {4, 7, 5}, 0 + 10 + 5 = 15 of 20 clicks are written. Event 4 counts as
// written although 2 clicks are missing, so the report says 2 of 3 events and still lists event 4
// as left out in part.
TEST(EventCopyTexts, TheReportNamesWhatWasLeftOutAndWhy)
{
    const std::string written = " were written to the database events.db";
    // The reason shows only when something was left out, so the first two cases pass one that
    // their text never mentions. The last case has seven events left out: five are named and the
    // other two only counted.
    const struct {
        std::vector<FileEventCopied> events;
        LeftOutReason reason;
        std::string text;
    } cases[] = {
        {{{1, 3, 3}, {4, 36, 36}}, LeftOutReason::NotInMemory, "2 events and 39 clicks" + written},
        {{{1, 1, 1}}, LeftOutReason::NotInMemory, "1 event and 1 click" + written},
        {{{1, 3, 0}, {2, 10, 10}, {4, 7, 5}},
         LeftOutReason::NotInMemory,
         "2 events and 15 clicks" + written + ", of the 3 events and 20 clicks of the click file.\n"
         "Left out, as their clicks are not in memory: event 1 (3 clicks), event 4 (2 of its 7 clicks)"},
        {{{2, 1, 0}},
         LeftOutReason::DetectionRuns,
         "0 events and 0 clicks" + written + ", of the 1 event and 1 click of the click file.\n"
         "Left out, as detection is running and has let their clicks go from memory; copy again once it has "
         "ended: event 2 (1 click)"},
        {{{1, 2, 2}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0}, {8, 1, 0}},
         LeftOutReason::NoFreeNumber,
         "1 event and 2 clicks" + written + ", of the 8 events and 9 clicks of the click file.\n"
         "Left out, as the copy stopped when no database event number was free: event 2 (1 click), "
         "event 3 (1 click), event 4 (1 click), event 5 (1 click), event 6 (1 click) and 2 more events"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyToDatabaseReport(c.events, c.reason, "events.db"), c.text);
}

} // namespace
