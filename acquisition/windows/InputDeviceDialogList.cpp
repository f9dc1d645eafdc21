/*
 * Collects the input devices the computer offers, turns them into the dialog's ordered list and
 * finds a stored type and number in it. Scan keeps one element for each board slot, empty or not,
 * because BuildInputDeviceList takes the index as the board number. AddConfiguredDevice and
 * InputDevicePosition both search through ListedPosition, so they agree on what counts as listed.
 */
#include "acquisition/windows/InputDeviceDialogList.h"

#include "acquisition/NiBoardInfo.h"
#include "acquisition/CbLibrary.h"
#include "acquisition/windows/InputDeviceName.h"
#include "platform/audio/AudioDevices.h"

namespace {

// Slots asked of each board library, numbered from 0.
constexpr int BoardNumbers = 10;

} // namespace

InputDeviceInventory InputDeviceInventory::Scan()
{
    InputDeviceInventory inventory;
    const plat::AudioDevices devices = plat::AudioDevices::scan();
    for (const plat::AudioDevice& device : devices.list(plat::AudioDirection::Input))
        inventory.soundCards.push_back(device.description);
    inventory.hasWaveOutput = devices.count(plat::AudioDirection::Output) != 0;
    for (int n = 0; n < BoardNumbers; ++n) {
        std::string name;
        // The availability test comes first in each of these expressions, so a library that is
        // absent is not called. A failed query still pushes an empty element, which keeps index
        // and board number equal.
        inventory.cbBoards.push_back(CbwLoaded() && cbGetBoardName(n, name) == 0 ? std::optional(name) : std::nullopt);
        const std::optional<int> code = NiDaqAvailable() ? NiDeviceCode(n) : std::nullopt;
        inventory.niBoards.push_back(code ? std::optional(NiBoardTypeName(*code)) : std::nullopt);
        std::string mxName;
        inventory.mxDevices.push_back(NiDaqmxAvailable() && NiMxDeviceName(n, mxName, 26) ? std::optional(mxName)
                                                                                          : std::nullopt);
    }
    return inventory;
}

std::vector<InputDeviceEntry> BuildInputDeviceList(const InputDeviceInventory& inventory)
{
    std::vector<InputDeviceEntry> list;
    for (std::size_t n = 0; n < inventory.soundCards.size(); ++n)
        list.push_back({inventory.soundCards[n], 1, static_cast<std::uint32_t>(n)});
    if (inventory.hasWaveOutput)
        list.push_back({FixedInputDeviceName(2), 2, 0});
    // The fixed name may be null for other types, but 2, 4, 6 and 9 are all in its table, so the
    // strings here are built from real text.
    list.push_back({FixedInputDeviceName(4), 4, 0});
    // The table sets the order of the board kinds and the first slot listed; NI-DAQmx starts at 1,
    // which leaves out its slot 0.
    const struct {
        const std::vector<std::optional<std::string>>& names;
        std::uint32_t type;
        std::uint32_t first;
    } boards[] = {{inventory.cbBoards, 3, 0}, {inventory.niBoards, 5, 0}, {inventory.mxDevices, 10, 1}};
    for (const auto& kind : boards)
        for (std::uint32_t n = kind.first; n < kind.names.size(); ++n) {
            // Skipped slots do not renumber the rest: a board in slot 3 keeps number 3 even when
            // slots 0 to 2 are empty.
            const std::optional<std::string>& name = kind.names[n];
            // A board slot without a board answers "Not Installed".
            if (name && !name->empty() && *name != "Not Installed")
                list.push_back({*name, kind.type, n});
        }
    for (const std::uint32_t piped : {6u, 9u})
        list.push_back({FixedInputDeviceName(piped), piped, 0});
    return list;
}

namespace {

bool NumberedType(std::uint32_t type)
{
    return type == 1 || type == 3 || type == 5 || type == 10;
}

// For example, type 4 with number 7 finds the type 4 entry although it is listed with number 0,
// while type 5 with number 7 needs that very board.
std::optional<int> ListedPosition(const std::vector<InputDeviceEntry>& list, std::uint32_t type, std::uint32_t number)
{
    // The WAV and piped entries are one per type, whatever the number.
    const bool byNumber = NumberedType(type);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].type == type && (!byNumber || list[i].number == number))
            return static_cast<int>(i);
    return std::nullopt;
}

// What an absent device is called, by its type.
constexpr struct {
    std::uint32_t type;
    const char* kind;
} AbsentDeviceKinds[] = {
    {1, "Sound card"},          {2, "WAV File playback"}, {3, "ComputerBoards board"},
    {5, "NI-DAQ board"},        {10, "NI-DAQmx device"},  {11, "ASIO driver"},
};

// Type 5 with number 2 gives "NI-DAQ board 2 (not present)"; a type outside the table, such as 8,
// gives "Input device type 8 (not present)".
std::string AbsentDeviceText(std::uint32_t type, std::uint32_t number)
{
    std::string text = "Input device type " + std::to_string(type);
    for (const auto& entry : AbsentDeviceKinds)
        if (entry.type == type)
            text = entry.kind;
    if (NumberedType(type) || type == 11)
        text.append(" ").append(std::to_string(number));
    return text + " (not present)";
}

} // namespace

// An unlisted device falls back to position 0, or to -1 when the list is empty and there is
// nothing to select.
int InputDevicePosition(const std::vector<InputDeviceEntry>& list, std::uint32_t type, std::uint32_t number)
{
    return ListedPosition(list, type, number).value_or(list.empty() ? -1 : 0);
}

// Must run before the position is looked up, or an absent device would be shown as the first
// entry. Type 0 stands for no device and is not added.
void AddConfiguredDevice(std::vector<InputDeviceEntry>& list, std::uint32_t type, std::uint32_t number)
{
    if (type != 0 && !ListedPosition(list, type, number))
        list.push_back({AbsentDeviceText(type, number), type, number, false});
}
