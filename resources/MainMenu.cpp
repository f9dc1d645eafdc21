#include "resources/MainMenu.h"

#include <array>

namespace res {
namespace {

using plat::MenuEntry;

constexpr MenuEntry Item(std::uint32_t id, const char* text) { return {MenuEntry::Item, id, text}; }
constexpr MenuEntry Greyed(std::uint32_t id, const char* text)
{
    return {MenuEntry::Item, id, text, "", MenuEntry::Greyed};
}
constexpr MenuEntry Checked(std::uint32_t id, const char* text)
{
    return {MenuEntry::Item, id, text, "", MenuEntry::Checked};
}
constexpr MenuEntry Popup(const char* text, std::uint8_t flags = MenuEntry::None)
{
    return {MenuEntry::Popup, 0, text, "", flags};
}
constexpr MenuEntry End() { return {MenuEntry::End}; }
constexpr MenuEntry Separator() { return {MenuEntry::Separator}; }

constexpr auto Menu100 = std::to_array<MenuEntry>({
    Popup("&File"),
        Item(1, "&New"),
        Item(2, "&Open..."),
        Item(21, "Pre&vious File"),
        Item(17, "N&ext File"),
        Item(3, "&Close"),
        Item(4, "&Save"),
        Item(5, "Save &As..."),
        Separator(),
        Item(14, "Click File &Options..."),
        Item(31, "&Wav File Options..."),
        Item(15, "File &Locked"),
        Popup("&Restore Default Settings"),
            Item(16, "Sperm &Whales..."),
            Item(26, "Porpoise..."),
        End(),
        Separator(),
        Item(10, "&Sections..."),
        Item(11, "&Previous Section"),
        Item(12, "Ne&xt Section"),
        Item(13, "Set Section &Times..."),
        Separator(),
        Popup("O&utput"),
            Item(7, "&Click Data..."),
            Item(8, "Cart&wheels Data..."),
        End(),
        Separator(),
        Item(24310, "E&xit"),
    End(),
    Popup("&Detection"),
        Item(51, "&Start"),
        Item(52, "S&top"),
        Separator(),
        Greyed(53, "Setup &Input Device..."),
        Separator(),
        Item(55, "&Analysis Parameters..."),
        Greyed(54, "&Noise Reduction..."),
        Item(58, "&Digital Pre-Filter..."),
        Item(57, "&Digital Filter..."),
        Separator(),
        Item(22, "Bulk sound file analysis..."),
    End(),
    Popup("&Analysis"),
        Item(82, "Fi&lters and FFT's..."),
        Separator(),
        Item(86, "&Online Click Train Identification..."),
        Separator(),
        Item(81, "Offline P&arameters..."),
        Item(85, "Set Train S&tart Click..."),
        Item(83, "&Run Offline Train Identification"),
        Item(84, "&Stop Offline Train Identification"),
        Separator(),
        Item(87, "Individual Click Identification..."),
        Item(127, "Re&analyse Clicks ..."),
    End(),
    Popup("Di&splay"),
        Item(101, "&Display Options..."),
        Item(117, "&Highlight Tracked clicks"),
        Popup("Click Colours"),
            Item(23, "Single Train Colours"),
            Item(25, "Linked Train Colours"),
            Item(24, "Click Type Colours"),
        End(),
        Popup("&Click linking"),
            Item(27, "Link Nothing"),
            Item(28, "Link Codas"),
            Item(29, "Link single trains"),
            Item(30, "Link multiple trains"),
        End(),
        Separator(),
        Item(102, "&Re-Draw"),
        Popup("Main Y axis"),
            Item(118, "Show &Bearings"),
            Item(119, "Inter Click Intervals"),
            Item(120, "Amplitude"),
        End(),
        Separator(),
        Item(122, "&Advanced Area Selection"),
        Item(104, "Zoom &In"),
        Item(105, "Zoom &Out"),
        Item(106, "&Un-Mark"),
        Separator(),
        Popup("&Click Scroll Speed"),
            Item(108, "&Fast"),
            Checked(109, "&Medium"),
            Item(110, "&Slow"),
        End(),
        Popup("&Length and Bearing"),
            Item(112, "&Off"),
            Item(113, "&Line"),
            Checked(114, "&Cross Correlation"),
        End(),
        Popup("Night / Day Settings"),
            Item(18000, "Night"),
            Item(18001, "Day"),
        End(),
    End(),
    Popup("&Tracker"),
        Item(139, "&Manual Tracking Options"),
        Item(134, "&Show Plot"),
        Item(140, "&Options ..."),
    End(),
    Popup("&Events"),
        Item(121, "&Label selected clicks..."),
        Item(115, "&Undo all clicks"),
        Separator(),
        Item(18, "&Event Storage Options..."),
        Item(123, "Events &Manager ..."),
        Separator(),
        Item(144, "Copy from clk file to database ..."),
        Item(145, "Copy from database to clk file ..."),
        Separator(),
        Item(125, "Check Event Database ..."),
        Item(124, "&Calibration Update..."),
        Item(126, "Open Database..."),
    End(),
    Popup("&Sound"),
        Item(150, "&Play Click Sequence"),
        Item(152, "Playback Sp&eed..."),
        Item(160, "Playback Gain..."),
        Checked(153, "&Play Clicked on Clicks"),
        Item(154, "&Filter Clicks"),
        Item(155, "&Select Device"),
        Separator(),
        Item(156, "Play from &WAV file"),
        Separator(),
        Item(157, "&Mixer"),
        Item(158, "&Recorder"),
        Item(159, "&Select..."),
    End(),
    Popup("&Window", MenuEntry::WindowList),
        Item(24361, "&Cascade"),
        Item(24362, "&Tile"),
        Item(24367, "&Arrange Windows"),
        Separator(),
        Item(24483, "&Show Toolbar"),
        Item(24484, "Show Tri&ggers"),
    End(),
    Popup("&Help"),
        Item(24480, "&Contents"),
        Item(24481, "&Using help"),
        Item(24486, "Online Help Pages..."),
        Separator(),
        Item(24482, "&About Velmora Click..."),
        Item(24485, "&OSTL on the web..."),
    End(),
});

constexpr plat::Accelerator Accelerators100[] = {
    {"Ctrl+N", 1},
    {"Ctrl+O", 2},
    {"Ctrl+S", 4},
    {"Ctrl+W", 3},
    {"Ctrl+Q", 24310},
    {"F1", 24480},
};

} // namespace

plat::MenuTable MainMenu() { return Menu100; }

plat::AcceleratorTable MainAccelerators() { return Accelerators100; }

} // namespace res
