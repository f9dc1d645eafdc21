// Labelling the marked clicks into events and taking them out again, by the
// display's commands 115, 121, 128 and 129, with the label form replaced by
// a test's form (the real form, cancelled, changes nothing), and the common
// event of the marked clicks.
#include "BearingWindowFixture.h"
#include "app/FormLaunchers.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

using disptest::Value;

class LabelTest : public BearingWindowTest {
protected:
    // Clicks 1..10 s at 60 degrees: event 5 (1..3 s, the second an echo),
    // event 6 (5 s), none (4 s and 6..10 s, the sixth a slow creak).
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        std::vector<ClickSpec> clicks;
        for (std::uint32_t s = 1; s <= 10; ++s) {
            ClickSpec c{s * kRate, 60.0};
            c.event = s <= 3 ? 5 : s == 5 ? 6 : 0;
            c.flags = s == 2 ? ClickFlagEcho : s == 6 ? ClickFlagCreak | ClickFlagSlow : 0;
            clicks.push_back(c);
        }
        Section(20, clicks);
        Show();
        Display().labelClicksForm = [this](plat::WindowHandle owner, TOfflineEvent*& event, std::uint16_t* flags) {
            ++formRuns_;
            formOwner_ = owner;
            formEvent_ = event;
            formFlags_ = *flags;
            if (!formAnswer_)
                return false;
            event = formAnswer_->first;
            *flags = formAnswer_->second;
            return true;
        };
    }
    // A mark over the clicks from `first` to `last` seconds.
    void MarkSeconds(double first, double last)
    {
        Drag({XOf(first - 0.3), 10}, {XOf(last + 0.3), Plot().ClientRect().height() - 10});
        ASSERT_TRUE(Plot().currentZoom->markActive);
    }
    static OldClick* Second(int second) { return Clicks()[static_cast<std::size_t>(second - 1)]; }
    static TOfflineEvent* Event(std::uint16_t id) { return FindOfflineEvent(0, id); }
    static std::uint16_t EventIdOf(int second) { return Value(Second(second)->Header().EventId); }
    static std::uint16_t FlagsOf(int second) { return Value(Second(second)->Header().Flags); }

    int formRuns_ = 0;
    plat::WindowHandle formOwner_ = 0;
    TOfflineEvent* formEvent_ = nullptr;
    std::uint16_t formFlags_ = 0xFFFF;
    std::optional<std::pair<TOfflineEvent*, std::uint16_t>> formAnswer_;
};

TEST_F(LabelTest, CommonEventOfTheMarkedClicks)
{
    ASSERT_TRUE(Event(5) && Event(6));
    const struct {
        double first, last;
        std::uint16_t common;   // 0: none
    } cases[] = {
        {1, 3, 5},    // 5, 5, 5
        {2, 4, 5},    // 5, 5 and a click without an event
        {3, 8, 0},    // 5, none, 6, none...
        {4, 9, 6},    // clicks without an event around a 6
        {6, 10, 0},   // no event at all
    };
    for (const auto& c : cases) {
        MarkSeconds(c.first, c.last);
        EXPECT_EQ(Display().CommonEvent(), c.common ? Event(c.common) : nullptr) << c.first << ".." << c.last;
    }
    // After the first event, a number whose event is gone counts as another one.
    Second(3)->HeaderSet(1).EventId = 9;
    MarkSeconds(1, 3);
    EXPECT_EQ(Display().CommonEvent(), nullptr);
}

TEST_F(LabelTest, LabelSelectedClicksNeedsAMarkAndTheForm)
{
    // Without a mark or a closed polygon nothing happens, however many clicks show.
    Command(121);
    EXPECT_EQ(formRuns_, 0);

    // The real form, cancelled: nothing changes.
    MarkSeconds(5, 7);
    const auto form = std::exchange(Display().labelClicksForm, RunLabelClicksForm);
    std::string shown;
    QTimer::singleShot(20, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->windowTitle().toStdString();
            modal->close();
        }
    });
    Command(121);
    EXPECT_EQ(shown, "Label Click(s)");
    EXPECT_EQ(EventIdOf(6), 0);
    Display().labelClicksForm = form;

    // The form opens on the common event and no flags; its answer labels the marked clicks.
    MarkSeconds(4, 6);
    formAnswer_ = std::make_pair(Event(5), std::uint16_t{ClickFlagClang});
    Command(121);
    EXPECT_EQ(formRuns_, 1);
    EXPECT_EQ(formOwner_, Handle());
    EXPECT_EQ(formEvent_, Event(6));
    EXPECT_EQ(formFlags_, 0);
    for (int s : {4, 5, 6}) {
        EXPECT_EQ(Second(s)->GetEvent(0), Event(5)) << s;
        EXPECT_EQ(FlagsOf(s), ClickFlagClang) << s;
        EXPECT_TRUE(Second(s)->IsModified(ModifiedSet1)) << s;
    }
    EXPECT_EQ(Second(7)->GetEvent(0), nullptr);
    EXPECT_EQ(Display().lastLabelledEventId, 5);

    // Cancelled: nothing changes.
    formAnswer_.reset();
    MarkSeconds(7, 8);
    Command(121);
    EXPECT_EQ(Second(7)->GetEvent(0), nullptr);
}

TEST_F(LabelTest, AddingToTheCurrentEvent)
{
    // No event at the current id: 128 and 129 do nothing.
    MarkSeconds(6, 8);
    Tap(At(*Second(9)));
    Display().currentEventId = 7;
    Command(128);
    Command(129);
    for (int s : {6, 7, 8, 9})
        EXPECT_EQ(Second(s)->GetEvent(0), nullptr) << s;
    EXPECT_EQ(FlagsOf(6), ClickFlagCreak | ClickFlagSlow);

    // 128 puts the marked clicks into the event and clears their whole flag word.
    Display().currentEventId = 6;
    MarkSeconds(1, 6);
    Command(128);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(Second(s)->GetEvent(0), Event(6)) << s;
        EXPECT_EQ(FlagsOf(s), 0) << s;
    }
    EXPECT_EQ(Display().lastLabelledEventId, 6);
    EXPECT_EQ(formRuns_, 0);

    // 129 adds the selected click and keeps its flags.
    Second(9)->HeaderSet(1).Flags = ClickFlagCreak;
    Command(106);
    Tap(At(*Second(9)));
    ASSERT_EQ(Plot().SelectedClick(), Second(9));
    Command(129);
    EXPECT_EQ(Second(9)->GetEvent(0), Event(6));
    EXPECT_EQ(FlagsOf(9), ClickFlagCreak);
    EXPECT_TRUE(Second(9)->IsModified(ModifiedSet1));
    EXPECT_EQ(Second(10)->GetEvent(0), nullptr);
}

TEST_F(LabelTest, UndoAsksAndTakesTheMarkedClicksOutOfTheirEvents)
{
    MarkSeconds(2, 4);
    answers_->answerBox(plat::IDNO);
    Command(115);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, "Last Chance ....");
    EXPECT_EQ(answers_->shown()[0].text, "Are you sure you want to lose the \n\n definition of all displayed clicks");
    EXPECT_EQ(answers_->shown()[0].style & 0xF, plat::MB_YESNO);
    EXPECT_EQ(Second(3)->GetEvent(0), Event(5));

    answers_->answerBox(plat::IDYES);
    Command(115);
    for (int s : {2, 3, 4})
        EXPECT_EQ(Second(s)->GetEvent(0), nullptr) << s;
    EXPECT_EQ(Second(1)->GetEvent(0), Event(5));

    // No clicks in the mark: an error and no question.
    answers_->clear();
    MarkSeconds(12, 15);
    Command(115);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, "Error");
    EXPECT_EQ(answers_->shown()[0].text, "No clicks in memory");
}

TEST_F(LabelTest, LabelOneClickKeepsWhatTheFormLeaves)
{
    formAnswer_ = std::make_pair(Event(6), std::uint16_t{ClickFlagSlow});
    Display().LabelClick(Second(6));
    EXPECT_EQ(formEvent_, nullptr);
    EXPECT_EQ(formFlags_, ClickFlagCreak | ClickFlagSlow);
    EXPECT_EQ(Second(6)->GetEvent(0), Event(6));
    EXPECT_EQ(FlagsOf(6), ClickFlagSlow);
    Display().LabelClick(nullptr);
    EXPECT_EQ(formRuns_, 1);
}

} // namespace
