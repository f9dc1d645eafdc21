/*
 * Fills one list row: adding the start time creates it, and the index returned there addresses
 * columns 1 to 4. The column order must match kEventListColumns.
 */
#include "identification/EventListRow.h"

#include "model/TimeFormat.h"
#include "platform/ui/ListView.h"
#include "session/OfflineEvent.h"

#include <string>

int AddEventRow(plat::ListView& list, const TOfflineEvent& event)
{
    const TOfflineEventInfo& info = event.Info();
    const int row = list.addItem(FormatDays(info.StartDate, "yyyy-mm-dd hh:nn:ss"), info.Colour);
    list.setItemText(row, 1, FormatDays(info.EndDate, "hh:nn:ss"));
    list.setItemText(row, 2, std::to_string(info.Id));
    list.setItemText(row, 3, info.Species);
    list.setItemText(row, 4, std::to_string(info.nClicks));
    return row;
}
