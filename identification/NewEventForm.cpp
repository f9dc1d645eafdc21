/*
 * Shows one offline event in a dialog and writes the user's entries back into it. The constructor
 * sets up the colour column, FormCreate fills the fields from the event, and Apply checks the
 * entries and stores them. Whether events are stored in a database decides which fields count:
 * only then are the numbers and the link read back. The event is held by reference, so it must
 * outlive the dialog, and Apply changes it directly.
 */
#include "identification/NewEventForm.h"

#include "display/ColourPalette.h"
#include "identification/EventFormTexts.h"
#include "identification/EventImageLists.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/ListView.h"
#include "resources/EventFormTemplates.h"
#include "session/DatabaseTexts.h"
#include "session/Events.h"
#include "session/OfflineEvent.h"
#include "session/SpeciesLookup.h"

#include <array>
#include <optional>

namespace {

constexpr std::array<const char*, 1> ColourColumn{"Colour"};
// Apply stores these by position, numbers[0] to numbers[3], so the order here and the assignments
// there must change together.
constexpr std::array<int, 4> NumberEdits{TNewEvent::minNumber, TNewEvent::bestNumber, TNewEvent::maxNumber,
                                         TNewEvent::linkConfidence};

bool DatabaseStorage() { return IsDatabaseStorage(g_EventStorageParams, 0); }

} // namespace

TNewEvent::TNewEvent(plat::WindowHandle owner, TOfflineEventInfo& event)
    : plat::Dialog(res::NewEventTemplate(), owner), event_(event)
{
    setStayOnTop(true);
    plat::ListView colours(*this, colour_list);
    colours.setColumns(ColourColumn);
    colours.stretchLastColumn();
}

void TNewEvent::FormCreate()
{
    setText(event_number, std::to_string(event_.Id));

    plat::ListView colours(*this, colour_list);
    colours.clear();
    colours.setSmallImages(BuildColourDotImageList(16, 16));
    // Items are added in palette order, so an item's index is its colour number; the selection
    // below and Apply both rely on it.
    for (int i = 0; i < kPaletteSize; ++i)
        colours.addItem(std::to_string(i), i);
    colours.setSelectedIndex(event_.Colour);
    colours.centreItem(event_.Colour);

    const bool database = DatabaseStorage();
    setText(event_comment, event_.Comment);
    setTextLimit(event_comment, static_cast<int>(EventCommentLimit));
    clearList(species_list);
    enable(species_list, database);
    enable(event_comment, database);
    if (database) {
        setText(minNumber, std::to_string(event_.MinNumber));
        setText(bestNumber, std::to_string(event_.BestNumber));
        setText(maxNumber, std::to_string(event_.MaxNumber));
        FillSpecies();
    } else {
        setText(event_comment, kClickFileNotice);
        for (int id : {minNumber, bestNumber, maxNumber})
            setText(id, "-");
    }
    FillLinks();
    setText(linkConfidence, std::to_string(event_.linkConfidence));
}

void TNewEvent::FillSpecies()
{
    const auto& lookup = SpeciesLookup();
    const std::string wanted = LowerText(TrimBlanks(event_.Species));
    int chosen = -1;
    // Apply uses the selected index as an index into SpeciesLookup, so each entry is added, in the
    // lookup's order.
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        addString(species_list, lookup[i].first + " - " + lookup[i].second);
        // Only the code is compared, not the description, and the first match is kept. An event
        // without a species matches nothing, not even an entry with an empty code.
        if (chosen < 0 && !wanted.empty() && LowerText(TrimBlanks(lookup[i].first)) == wanted)
            chosen = static_cast<int>(i);
    }
    // Without a match the list starts at the remembered choice, which Apply updates.
    setSelectedIndex(species_list, chosen >= 0 ? chosen : RememberedSpeciesChoice());
}

void TNewEvent::FillLinks()
{
    clearList(linkEvent);
    // Must stay the first entry: LinkedEventId takes index 0 as no link.
    addString(linkEvent, "no link");
    int chosen = 0;
    const EventStorageParams storage = g_EventStorageParams;
    for (TOfflineEvent* other = FirstOfflineEvent(0); other; other = other->Next()) {
        const TOfflineEventInfo& info = other->Info();
        // An event cannot be linked to itself, and events outside the current selection are not
        // offered.
        if (info.Id == event_.Id ||
            !EventInSelection(*other, storage.labelRange, g_ClickFilePath, storage.rangeMinutes))
            continue;
        // The number comes first and ends at a blank, because LinkedEventId reads it back from
        // this text.
        const int entry = addString(linkEvent, std::to_string(info.Id) + " " + info.Species);
        // The sign is tested before the cast, since a negative link would turn into a large
        // unsigned number.
        if (event_.linkEvent > 0 && info.Id == static_cast<std::uint32_t>(event_.linkEvent))
            chosen = entry;
    }
    setSelectedIndex(linkEvent, chosen);
}

std::int32_t TNewEvent::LinkedEventId() const
{
    if (selectedIndex(linkEvent) <= 0)
        return 0;
    const std::string entry = text(linkEvent);
    // "12 Pm" gives 12; an entry that does not start with a whole number gives 0, no link.
    return WholeNumber(entry.substr(0, entry.find(' '))).value_or(0);
}

bool TNewEvent::Apply()
{
    // A colour is required: without one Apply returns false and the event stays as it was.
    const int colour = plat::ListView(*this, colour_list).selectedIndex();
    if (colour < 0)
        return false;
    const bool database = DatabaseStorage();

    // Every field is read before any is stored.
    std::array<std::int32_t, NumberEdits.size()> numbers{};
    if (database) {
        for (std::size_t i = 0; i < NumberEdits.size(); ++i) {
            const std::optional<std::int32_t> number = WholeNumberOrComplain(handle(), text(NumberEdits[i]));
            if (!number) {
                // The first entry refused gets the focus and ends Apply, with nothing stored yet.
                setFocus(NumberEdits[i]);
                return false;
            }
            numbers[i] = *number;
        }
    }
    std::string code;
    if (database) {
        const int species = selectedIndex(species_list);
        // Done after the number checks, so a refused entry does not change the remembered species.
        RememberSpeciesChoice(species);
        const auto& lookup = SpeciesLookup();
        // The bounds test covers an index of -1, when nothing is selected; code then stays empty.
        if (species >= 0 && static_cast<std::size_t>(species) < lookup.size())
            code = lookup[static_cast<std::size_t>(species)].first;
    }

    event_.Colour = static_cast<std::uint16_t>(colour);
    // Text that is not a whole number leaves the event its present number.
    event_.Id = static_cast<std::uint32_t>(WholeNumber(text(event_number)).value_or(static_cast<std::int32_t>(event_.Id)));
    event_.Comment = text(event_comment);
    // The code "0" leaves the event's species as it is.
    if (code != "0")
        event_.Species = code;
    if (database) {
        event_.MinNumber = numbers[0];
        event_.BestNumber = numbers[1];
        event_.MaxNumber = numbers[2];
        event_.linkConfidence = numbers[3];
        event_.linkEvent = LinkedEventId();
    }
    return true;
}
