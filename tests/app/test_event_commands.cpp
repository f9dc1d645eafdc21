// The event commands of the main window: the copies of event membership
// between the click file and the event database over the clicks in
// memory, the storage kind, the forms they open, and the effort database's
// state texts in the frame's message bar.
#include "AppTestSupport.h"
#include "tests/support/EffortTestSupport.h"
#include "TextOutputTestSupport.h"

#include "app/MainMessages.h"
#include "app/SonadexMDIClient.h"
#include "tests/support/StandInTrace.h"
#include "display/ClickServices.h"
#include "identification/BulkSoundFiles.h"
#include "identification/LabelClicksForm.h"
#include "model/CommandIds.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowGrab.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <algorithm>

namespace {

class EventCommands : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        previous_ = InstallDisplayClickServices();
        app_ = StartApp();
        answers_->clear();
        // Earlier tests of the process may leave events and clicks behind.
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
    }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        app_.reset();
        installOldClickServices(previous_);
        ResetAllSettings();
        AppFixture::TearDown();
    }
    TSonadexMDIClient& Client() { return *app_->MDIClient(); }

    // Clicks oldest first, each in the click-file event and the database
    // event with the given identifiers (0: none).
    std::vector<OldClick*> Clicks(std::initializer_list<std::pair<std::uint16_t, std::uint16_t>> events)
    {
        std::vector<OldClick*> clicks;
        std::uint32_t sample = 1000;
        for (auto [fileId, databaseId] : events) {
            OldClick* click = OldClick::OldClickFromFile(0);
            click->HeaderSet(1).StartSample = sample += 1000;
            click->LinkAsNewest();
            if (fileId)
                click->SetEvent(EventKindFile, FindOfflineEvent(EventKindFile, fileId));
            if (databaseId)
                click->SetEvent(EventKindDatabase, FindOfflineEvent(EventKindDatabase, databaseId));
            clicks.push_back(click);
        }
        return clicks;
    }
    static TOfflineEvent* Event(std::uint32_t kind, std::uint32_t id, std::uint16_t colour)
    {
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = colour;
        return new TOfflineEvent(kind, info);
    }
    static std::uint32_t IdOf(const OldClick* click, std::uint32_t kind)
    {
        const TOfflineEvent* event = click->GetEvent(static_cast<int>(kind));
        return event ? event->Info().Id : 0;
    }
    static std::vector<std::uint32_t> Ids(const std::vector<OldClick*>& clicks, std::uint32_t kind)
    {
        std::vector<std::uint32_t> ids;
        for (const OldClick* click : clicks)
            ids.push_back(IdOf(click, kind));
        return ids;
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> captions;
        for (const auto& box : answers_->shown())
            captions.push_back(box.caption);
        return captions;
    }

    std::unique_ptr<TSonadexApp> app_;
    std::shared_ptr<OldClickServices> previous_;
};

// Towards the database: click-file events 7 and 3 get the first free
// database identifiers in the order of their oldest clicks (free: no
// database event has it and no click of the file carries it, so not 3),
// with their colours; a click in no click-file event leaves its database
// event.
TEST_F(EventCommands, CopyToDatabaseRenumbersInTheOrderOfTheOldestClicks)
{
    Event(EventKindFile, 3, 5);
    Event(EventKindFile, 7, 9);
    Event(EventKindDatabase, 1, 1);
    Event(EventKindDatabase, 2, 2);
    const auto clicks = Clicks({{7, 0}, {3, 2}, {7, 0}, {0, 1}, {0, 0}});
    answers_->answerBox(plat::IDYES);
    Client().runCommand(CmCopyEventsToDatabaseId);

    EXPECT_EQ(Captions(), (std::vector<std::string>{"Warning", "Event copy", "Event copy"}));
    EXPECT_EQ(answers_->shown().back().text, "No event database is open: the copied events are kept in memory only");
    EXPECT_EQ(Ids(clicks, EventKindDatabase), (std::vector<std::uint32_t>{4, 5, 4, 0, 0}));
    EXPECT_EQ(Ids(clicks, EventKindFile), (std::vector<std::uint32_t>{7, 3, 7, 0, 0}));
    for (auto [id, colour] : {std::pair{4, 9}, std::pair{5, 5}}) {
        const TOfflineEvent* copy = FindOfflineEvent(EventKindDatabase, static_cast<std::uint16_t>(id));
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_EQ(copy->Info().Colour, colour) << id;
    }
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 4);
}

// Nothing changes without a Yes, nor when no click is in a click-file event.
TEST_F(EventCommands, CopyToDatabaseWithNothingToCopyChangesNothing)
{
    Event(EventKindDatabase, 1, 1);
    const auto clicks = Clicks({{0, 1}, {0, 0}});
    struct Case {
        int answer;
        std::vector<std::string> captions;
    };
    const Case cases[] = {{plat::IDNO, {"Warning"}},
                          {plat::IDCANCEL, {"Warning"}},
                          {plat::IDYES, {"Warning", "Event copy", "Event copy"}}};
    for (const Case& c : cases) {
        answers_->clear();
        answers_->answerBox(c.answer);
        Client().runCommand(CmCopyEventsToDatabaseId);
        EXPECT_EQ(Captions(), c.captions) << c.answer;
        EXPECT_EQ(Ids(clicks, EventKindDatabase), (std::vector<std::uint32_t>{1, 0})) << c.answer;
        EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 1) << c.answer;
    }
}

// With every database identifier but one taken, the first event gets the
// last one and the copy stops at the next with its message: identifier 0
// ("no event") is never given, and the event copied is kept.
TEST_F(EventCommands, CopyToDatabaseStopsWhenNoIdentifierIsLeft)
{
    Event(EventKindFile, 3, 5);
    Event(EventKindFile, 7, 9);
    for (std::uint32_t id = 1; id <= 65534; ++id)
        Event(EventKindDatabase, id, 1);
    const auto clicks = Clicks({{7, 0}, {3, 0}, {7, 0}});
    answers_->answerBox(plat::IDYES);
    Client().runCommand(CmCopyEventsToDatabaseId);

    ASSERT_EQ(Captions(), (std::vector<std::string>{"Warning", "Event copy", "Event copy", "Event copy"}));
    EXPECT_EQ(answers_->shown()[2].text, "Every database event number is in use: the copy stops here");
    EXPECT_EQ(IdOf(clicks[0], EventKindDatabase), 65535u);
    EXPECT_EQ(IdOf(clicks[1], EventKindDatabase), 0u);
    EXPECT_EQ(FindOfflineEvent(EventKindDatabase, 0), nullptr);
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 65535);
}

// Towards the file the database identifiers stay; an existing click-file
// event of that identifier takes the click; a click in no database event
// leaves its click-file event.
TEST_F(EventCommands, CopyToFileKeepsTheIdentifiers)
{
    Event(EventKindDatabase, 5, 2);
    Event(EventKindDatabase, 9, 4);
    TOfflineEvent* existing = Event(EventKindFile, 5, 11);
    const auto clicks = Clicks({{0, 9}, {0, 5}, {5, 0}, {0, 0}});
    answers_->answerBox(plat::IDYES);
    Client().runCommand(CmCopyEventsToFileId);

    EXPECT_EQ(Captions(), std::vector<std::string>{"Warning"});
    EXPECT_EQ(Ids(clicks, EventKindFile), (std::vector<std::uint32_t>{9, 5, 0, 0}));
    EXPECT_EQ(clicks[1]->GetEvent(EventKindFile), existing);
    EXPECT_EQ(FindOfflineEvent(EventKindFile, 9)->Info().Colour, 4);
    EXPECT_EQ(Ids(clicks, EventKindDatabase), (std::vector<std::uint32_t>{9, 5, 0, 0}));
}

// The storage buttons follow the storage kind and close the event manager
// that command 123 shows; the other commands open their forms.
TEST_F(EventCommands, StorageAndForms)
{
    plat::Frame& frame = *app_->MainFrame();
    // Events go to a database only while one is open.
    effort_test::ConfigureOdbc(home_ / "odbc");
    ASSERT_TRUE(OpenEventDatabase(Client().handle(), (home_ / "events.db").string()));
    for (std::uint32_t storage : {2u, 1u}) {
        Client().runCommand(123);
        ASSERT_NE(EventManager(), nullptr);
        EXPECT_TRUE(EventManager()->isOpen());
        Client().runCommand(18 + storage);
        EXPECT_EQ(g_EventStorageParams.storage, storage);
        EXPECT_EQ(frame.isCommandChecked(19), storage == 1);
        EXPECT_EQ(frame.isCommandChecked(20), storage == 2);
        EXPECT_EQ(EventManager(), nullptr);
    }
    CloseOfflineDatabase();
    // The bulk form shows modeless, one form however often it is asked for.
    Client().runCommand(22);
    TBulkSoundFiles* bulk = BulkSoundFilesForm();
    ASSERT_NE(bulk, nullptr);
    EXPECT_TRUE(bulk->isOpen());
    Client().runCommand(22);
    EXPECT_EQ(BulkSoundFilesForm(), bulk);
    // The event database's own forms and the click identification show and are left.
    textout::ModalAnswers closer({"Cancel", "Close", "Cancel", "Cancel"});
    Client().runCommand(18);
    Client().runCommand(125);
    Client().runCommand(87);
    Client().runCommand(127);
    EXPECT_EQ(closer.titles, (std::vector<std::string>{"Storage Options", "Check Database",
                                                       "Individual Click Identificiation", "Individual Click Analysis"}));
    // With no event database named, opening its file opens nothing.
    Client().runCommand(126);
    // Without addresses built in, the web pages open nothing and say nothing.
    Client().runCommand(24485);
    Client().runCommand(24486);
    EXPECT_TRUE(answers_->shown().empty());
    // The manager goes with the main window.
    Client().runCommand(123);
    ASSERT_NE(EventManager(), nullptr);
    app_.reset();
    EXPECT_EQ(EventManager(), nullptr);
}

// The storage chosen in "Storage Options" is followed as the buttons' is:
// the event manager of the storage left behind does not stay open.
TEST_F(EventCommands, TheStorageFormsChoiceIsFollowed)
{
    plat::Frame& frame = *app_->MainFrame();
    g_EventStorageParams.storage = 2;
    g_EventStorageParams.databaseEnabled = 0;
    Client().runCommand(123);
    ASSERT_NE(EventManager(), nullptr);
    EXPECT_EQ(EventManager()->text(TLabelClicks::store_where), "External database storage");
    textout::ModalAnswers ok({""});
    Client().runCommand(18);
    EXPECT_EQ(ok.titles, std::vector<std::string>{"Storage Options"});
    EXPECT_EQ(g_EventStorageParams.storage, 1u);
    EXPECT_TRUE(frame.isCommandChecked(19));
    EXPECT_EQ(EventManager(), nullptr);
}

TEST_F(EventCommands, DatabaseStatusTextsInTheMessageBar)
{
    plat::Frame& frame = *app_->MainFrame();
    const std::pair<plat::WParam, const char*> texts[] = {
        {0, "Database OK"},       {1, "Can't open database"},     {2, "Database Closed"},
        {3, "Database Error"},    {4, "Can't write to database"}, {5, "ODBC is not installed"},
        {9, "Unknown database message"},
    };
    for (auto [code, text] : texts) {
        EXPECT_EQ(plat::sendMessage(Client().handle(), MainMsgDbStatus, code), 0);
        EXPECT_EQ(frame.statusBar().shownMessage(), text) << code;
    }
    plat::sendMessage(Client().handle(), MainMsgDbStatus, 4);
    app_->processEvents();
    EXPECT_TRUE(plat::grabWindowToPng(frame.handle(), std::string(VELMORA_BUILD_DIR) + "/app_database_status.png"));
}

} // namespace
