// The lines of the click hover pop-up: which show for which click, and
// how the event's length and link read.
#include "DisplayTestSupport.h"
#include "app/FormLaunchers.h"
#include "display/ClickHoverForm.h"
#include "model/OldClick.h"
#include "platform/ui/InfoPopup.h"
#include "session/OfflineEvent.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using disptest::DisplayTest;

// Builds the lines afresh from the click at each call, so a changed field shows without opening a
// pop-up.
std::vector<std::string> Names(OldClick& click)
{
    std::vector<std::string> names;
    for (const HoverLine& line : ClickHoverLines(click))
        names.push_back(line.name);
    return names;
}

// Gives the first line of that name, or "(none)", which lets a test assert that a line is absent.
std::string Text(OldClick& click, const std::string& name)
{
    for (const HoverLine& line : ClickHoverLines(click))
        if (line.name == name)
            return line.text;
    return "(none)";
}

class HoverLinesTest : public DisplayTest {
protected:
    // An event of the file's list, `seconds` long, linked to `link`.
    static TOfflineEvent* Event(std::uint32_t id, double seconds, std::int32_t link = 0)
    {
        TOfflineEventInfo info;
        info.Id = id;
        // Dates count in days, so the .5 is noon and gives the "Start 12:00:00" expected below.
        info.StartDate = 40000.5;
        // Seconds become a fraction of a day. Doubles near 40000 step by about 0.6 microseconds,
        // so the length read back from the two dates may differ from `seconds` by that much.
        info.EndDate = info.StartDate + seconds / 86400.0;
        info.nClicks = 12;
        info.linkEvent = link;
        return new TOfflineEvent(1, info);   // the list owns it
    }
};

TEST_F(HoverLinesTest, APlainClickShowsNumberBearingAndAmplitude)
{
    OldClick* click = AddClick(44100, 60);
    click->SetNumber(17);
    EXPECT_EQ(Names(*click), (std::vector<std::string>{"click_number", "click_bearing", "click_amplitude"}));
    EXPECT_EQ(Text(*click, "click_number"), "Click 17");
    click->SetIpi(20);
    // Both flags are set in one call by or-ing them; each then adds its own line after the IPI
    // line.
    click->SetFlag(ClickFlagEcho | ClickFlagSlow, true);
    EXPECT_EQ(Names(*click), (std::vector<std::string>{"click_number", "click_bearing", "click_amplitude",
                                                       "click_ipi", "click_echo", "click_slow"}));
    EXPECT_EQ(Text(*click, "click_slow"), "Slow - true");
}

// A bearing prints as its digits need, without a leading zero.
TEST_F(HoverLinesTest, TheBearingPrintsWithoutALeadingZero)
{
    for (const double bearing : {8.5, 45.3, 0.0, 123.4}) {
        OldClick* click = AddClick(44100, bearing);
        char degrees[32];
        // The expected text starts from the bearing the header holds, not the loop's value, so any
        // rounding in storage affects both sides alike.
        std::snprintf(degrees, sizeof degrees, "%.1f\u00B0 ", click->Header().Bearing());
        // rfind from position 0 is a starts-with test: "8.5° " must open the line, so "08.5° "
        // would fail, while whatever follows the space is left open.
        EXPECT_EQ(Text(*click, "click_bearing").rfind(degrees, 0), 0u) << Text(*click, "click_bearing");
    }
}

TEST_F(HoverLinesTest, TheEventsLinesFollowTheClicks)
{
    const struct {
        const char* name;
        double seconds;
        std::int32_t link;
        const char* event;
        const char* length;
    } cases[] = {
        {"long", 75.0, 0, "Event 3", "Length 00:01:15"},
        {"short, linked", 12.34, 3, "Event 3  (Ext.Ev. 3)", "Length 12.3s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use id 3, so the event of the previous case has to go before the next is
        // built.
        DeleteAllOfflineEvents(0);
        Event(3, c.seconds, c.link);
        // The click carries the event's number, 3, which is what ties it to the event just made.
        OldClick* click = AddClick(44100, 60, 3, 3);
        EXPECT_EQ(Text(*click, "click_event"), c.event);
        EXPECT_EQ(Text(*click, "event_duration"), c.length);
        EXPECT_EQ(Text(*click, "event_start"), "Start 12:00:00");
        EXPECT_EQ(Text(*click, "event_clicks"), "# Clicks 12");
        EXPECT_EQ(Text(*click, "event_species"), "(none)");   // no species
    }
}

TEST_F(HoverLinesTest, AnEventNumberWithoutAnEventShowsTheNumberOnly)
{
    OldClick* click = AddClick(44100, 60, 9, 9);
    const std::vector<std::string> names = Names(*click);
    // click_event being last shows that no event_ line follows when the number matches no event in
    // the list.
    EXPECT_EQ(names.back(), "click_event");
    EXPECT_EQ(Text(*click, "click_event"), "Event 9");
}

TEST_F(HoverLinesTest, OnePopUpAtATime)
{
    OldClick* first = AddClick(44100, 60);
    OldClick* second = AddClick(88200, 70);
    ASSERT_TRUE(ShowClickHover(first, 100, 50));
    // Shown without closing the first, so the checks below prove that the second call replaces it.
    ASSERT_TRUE(ShowClickHover(second, 200, 60));
    ASSERT_NE(ClickHoverForm(), nullptr);
    // Compares addresses: the form refers to the caller's click itself and must not outlive it.
    EXPECT_EQ(&ClickHoverForm()->Click(), second);
    // The pop-up opens 5 pixels right of the given x, 200 + 5, and the window's own place must
    // agree.
    EXPECT_EQ(ClickHoverShown()->x, 205);
    EXPECT_EQ(ClickHoverForm()->Window().place().left, 205);
    EXPECT_EQ(ClickHoverForm()->Window().place().width(), TClickHoverForm::kWidth);
    CloseClickHover();
    EXPECT_EQ(ClickHoverForm(), nullptr);
}

} // namespace
