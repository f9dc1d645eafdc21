// The Event Manager over a click file opened for viewing, with the events
// kept in the click file: "Delete Event" is refused with the message naming
// the file, before any question, and the event keeps its row and its click.
#include "tests/support/EventDatabaseTestSupport.h"

#include "identification/LabelClicksForm.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/ListView.h"

#include <fstream>
#include <utility>

namespace eventdb_test {
namespace {

using EventManagerViewing = EventDatabaseTest;

TEST_F(EventManagerViewing, DeletingAnEventOfTheFileIsRefused)
{
    g_EventStorageParams.storage = 1;
    TOfflineEventInfo info;
    info.Id = 4;
    info.Colour = 4;
    auto* event = new TOfflineEvent(EventKindFile, info);
    OldClick* click = AddClick(1, 10.0);
    click->SetEvent(EventKindFile, event);
    std::ofstream(g_ClickFilePath) << "clicks";
    ClickFileStream viewed(g_ClickFilePath, BinaryFile::Mode::ReadOnly);
    ClickFileStream* const previous = std::exchange(g_ClickFile, &viewed);

    EventManagerShow(0);
    TLabelClicks& manager = *EventManager();
    plat::ListView list(manager, TLabelClicks::event_list);
    ASSERT_EQ(list.count(), 1);
    list.clickItem(0);
    manager.delete_buttonClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Read-only file|The click file " + g_ClickFilePath +
                                                " is read-only: it can be viewed but not changed."});
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(FirstOfflineEvent(EventKindFile), event);
    EXPECT_EQ(click->GetEvent(EventKindFile), event);
    EventManagerClose();
    g_ClickFile = previous;
}

} // namespace
} // namespace eventdb_test
