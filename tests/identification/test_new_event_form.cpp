// The "New Event" form over an event's record in both storages: the click
// file's notice, the species chosen by code or as last time, the link list
// without the event itself, and "Ok" that stores every field or, when a
// number is not a whole number, none; the species lookup's texts by code.
#include "tests/support/EventDatabaseTestSupport.h"

#include "identification/NewEventForm.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/ListView.h"
#include "session/SpeciesLookup.h"

namespace eventdb_test {
namespace {

class NewEvent : public EventDatabaseTest {
protected:
    void SetUp() override
    {
        EventDatabaseTest::SetUp();
        AddSpeciesLookup("Pm", "Sperm whale");
        AddSpeciesLookup("Pp", "Harbour porpoise");
        AddSpeciesLookup("Oo", "Killer whale");
        RememberSpeciesChoice(0);
        record_.Id = 5;
        record_.Colour = 5;
        record_.Species = "Pm";
        record_.Comment = "two animals";
        record_.MinNumber = 1;
        record_.BestNumber = 2;
        record_.MaxNumber = 3;
        record_.linkEvent = 0;
        record_.linkConfidence = 50;
    }
    // Fields of the record as one text, to compare records whole.
    static std::string Fields(const TOfflineEventInfo& e)
    {
        return std::to_string(e.Id) + "|" + std::to_string(e.Colour) + "|" + e.Species + "|" + e.Comment + "|" +
               std::to_string(e.MinNumber) + "|" + std::to_string(e.BestNumber) + "|" +
               std::to_string(e.MaxNumber) + "|" + std::to_string(e.linkEvent) + "|" +
               std::to_string(e.linkConfidence);
    }
    TOfflineEventInfo record_;
};

using Form = TNewEvent;

TEST_F(NewEvent, ClickFileStorageKeepsOnlyNumberColourAndTheNotice)
{
    g_EventStorageParams.storage = 1;
    record_.Species.clear();
    record_.linkEvent = 9;
    Form form(0, record_);
    form.FormCreate();
    EXPECT_EQ(form.text(Form::event_comment), Form::kClickFileNotice);
    EXPECT_EQ(form.count(Form::species_list), 0);
    EXPECT_FALSE(form.isEnabled(Form::species_list));
    EXPECT_FALSE(form.isEnabled(Form::event_comment));
    for (int id : {Form::minNumber, Form::bestNumber, Form::maxNumber})
        EXPECT_EQ(form.text(id), "-");
    plat::ListView(form, Form::colour_list).setSelectedIndex(11);
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(Fields(record_), std::string("5|11||") + Form::kClickFileNotice + "|1|2|3|9|50");
}

// The species of the record's code (in any case), else the one chosen
// last time; "Ok" remembers the choice.
TEST_F(NewEvent, SpeciesByCodeOrAsLastTime)
{
    const struct {
        const char* code;
        int remembered;
        int selected;
    } cases[] = {{"Pp", 2, 1}, {"pp ", 2, 1}, {"Zz", 2, 2}, {"", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        record_.Species = c.code;
        RememberSpeciesChoice(c.remembered);
        Form form(0, record_);
        form.FormCreate();
        ASSERT_EQ(form.count(Form::species_list), 3);
        EXPECT_EQ(form.itemText(Form::species_list, 1), "Pp - Harbour porpoise");
        EXPECT_EQ(form.selectedIndex(Form::species_list), c.selected);
    }
    Form form(0, record_);
    form.FormCreate();
    form.setSelectedIndex(Form::species_list, 2);
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(record_.Species, "Oo");
    EXPECT_EQ(RememberedSpeciesChoice(), 2);
}

// The link list offers "no link" and the other events, never the record's
// own; the chosen entry's leading number is the link.
TEST_F(NewEvent, LinkListLeavesOutTheEventItself)
{
    for (auto [id, species] : {std::pair{3u, "Pm"}, {5u, "Pm"}, {17u, "XYZ"}}) {
        TOfflineEvent* event = MakeEvent(id, {AddClick(static_cast<std::int32_t>(id), id * 2.0)});
        event->Info().Species = species;
    }
    record_.linkEvent = 17;
    Form form(0, record_);
    form.FormCreate();
    ASSERT_EQ(form.count(Form::linkEvent), 3);
    EXPECT_EQ(form.itemText(Form::linkEvent, 0), "no link");
    EXPECT_EQ(form.itemText(Form::linkEvent, 1), "3 Pm");
    EXPECT_EQ(form.itemText(Form::linkEvent, 2), "17 XYZ");
    EXPECT_EQ(form.selectedIndex(Form::linkEvent), 2);
    EXPECT_EQ(form.LinkedEventId(), 17);
    for (auto [entry, link] : {std::pair{1, 3}, {0, 0}, {2, 17}}) {
        form.setSelectedIndex(Form::linkEvent, entry);
        ASSERT_TRUE(form.Apply());
        EXPECT_EQ(record_.linkEvent, link) << entry;
    }
}

// A number that is not a whole number is named in a message; the form
// stays open and nothing of the record changes, not even the fields read
// before it. Without a colour chosen "Ok" does nothing either.
TEST_F(NewEvent, FailedNumberStoresNothing)
{
    const std::string before = Fields(record_);
    const struct {
        int edit;
        const char* text;
    } cases[] = {{Form::minNumber, "abc"},
                 {Form::bestNumber, "2.5"},
                 {Form::maxNumber, ""},
                 {Form::linkConfidence, "99999999999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        answers_->clear();
        Form form(0, record_);
        form.FormCreate();
        plat::ListView(form, Form::colour_list).setSelectedIndex(20);
        form.setText(Form::event_comment, "changed");
        form.setSelectedIndex(Form::species_list, 1);
        form.setText(c.edit, c.text);
        EXPECT_FALSE(form.Apply());
        EXPECT_EQ(Fields(record_), before);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Error|'" + std::string(c.text) + "' is not a whole number"});
    }
    Form form(0, record_);
    form.FormCreate();
    plat::ListView(form, Form::colour_list).setSelectedIndex(-1);
    form.setText(Form::event_comment, "changed");
    EXPECT_FALSE(form.Apply());
    EXPECT_EQ(Fields(record_), before);

    plat::ListView(form, Form::colour_list).setSelectedIndex(20);
    form.setText(Form::minNumber, " -4 ");
    form.setText(Form::bestNumber, "+7");
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(Fields(record_), "5|20|Pm|changed|-4|7|3|0|50");
}

TEST_F(NewEvent, SpeciesTextByTrimmedCodeInAnyCase)
{
    AddSpeciesLookup("SPW", "Sperm whale (SPW)");
    const std::pair<const char*, const char*> cases[] = {
        {" spw ", "Sperm whale (SPW)"}, {"PM", "Sperm whale"}, {"Zz", "0"}, {"  ", "0"}};
    for (auto [code, text] : cases)
        EXPECT_EQ(SpeciesTextFromCode(code), text) << code;
    FreeSpeciesLookup();
    EXPECT_EQ(SpeciesTextFromCode("Pm"), "0");
}

} // namespace
} // namespace eventdb_test
