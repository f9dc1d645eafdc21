/*
 * Maps command ids to their hint texts with a constant table and a plain search. Nothing is built
 * or changed at run time, so lookups need no lock and no set-up call. The texts handed out are
 * views of string literals, which last as long as the program.
 */
#include "resources/StringTable.h"

#include <array>
#include <utility>

namespace res {
namespace {

// The element type is spelled out because nested braces alone give std::to_array nothing to deduce
// it from; the count is taken from the list. Ids are unique and rise with gaps, such as 5 and 9.
// The rising order only helps the reader, as the search doesn't use it. Id 0 is a real entry, so
// it can't serve as a mark for "no string".
constexpr auto Strings = std::to_array<std::pair<std::uint32_t, std::string_view>>({
    {0, "File operations"},
    {1, "Creates a new output file"},
    {2, "Opens an existing click file"},
    {3, "Closes the click file"},
    {4, "Saves data"},
    {6, "Output summary information fo text files"},
    {7, "Output summary click information to a text file"},
    {8, "Output summary information for each whale to a text file"},
    {10, "Navigate through the different section of the file"},
    {11, "Move backwards to previous data section"},
    {12, "Move forwards to next data section"},
    {13, "Change the section start times for a whole file"},
    {14, "Set default directory for Click data file"},
    {17, "Opens the next click file (in alphabetical order)"},
    {18, "Control how and where click information is stored"},
    {19, "Store click information in .clk file"},
    {20, "Store click information in a database"},
    {21, "Open the previous click file"},
    {23, "Use single event colours"},
    {24, "Use click type colours"},
    {25, "Use linked train colours"},
    {50, "Controls real time analysis"},
    {51, "Starts real time click detection"},
    {52, "Pauses real time click detection"},
    {53, "Selects an input device"},
    {54, "Select click detection method"},
    {55, "Set click detection parameters"},
    {80, "Individual whale identification operations"},
    {81, "Whale identification parameters"},
    {82, "Set up filters and FFT's for whale identification"},
    {83, "Start automatic identification procedure"},
    {84, "Stop"},
    {85, "Selects a start click for automatic click matching"},
    {100, "Display options"},
    {101, "Bearing / Time display options"},
    {102, "Re draw the main display window"},
    {103, "Toggle between the bearing time display and click interval display"},
    {104, "Zoom in"},
    {105, "Zoom out"},
    {106, "Remove mark from bearing time display"},
    {107, "Select click scrolling speed"},
    {108, "Fast click scrolling speed"},
    {109, "Medium speed click scrolling speed"},
    {110, "Slow click scrolling speed"},
    {111, "Select length measuring technique for waveform display"},
    {112, "No length measuring"},
    {113, "Simple point selection with mouse"},
    {114, "Cross correlation of two segments"},
    {115, "Undo the definition of all clicks in marked area"},
    {116, "Undo the definition of selected clicks in marked area"},
    {120, "Group clicks into events"},
    {121, "Add selected clicks to an event"},
    {123, "List, delete and alter event information"},
    {149, "Click playback operations"},
    {150, "Play clicks back through the sound card"},
    {151, "Selects which whales are to be played back"},
    {152, "Change the click playback speed"},
    {153, "Play clicked on clicks back through the speakers"},
    {154, "Filter clicks before playing them back"},
    {155, "Select sound card for playback"},
    {156, "Playback original wav file"},
    {157, "Launch sound mixer application"},
    {158, "Launch sound recorder application"},
    {159, "Seledt mixer and recorder applications"},
    {24360, "Window arrangement and selection"},
    {24361, "Cascades open windows"},
    {24365, "Closes all open windows"},
    {24367, "Arranges display windows"},
    {24479, "Access online help"},
    {24480, "Help table of contents"},
    {24481, "Help on using online Help"},
    {24482, "About the Sonadex application"},
    {24483, "Show toolbar"},
    {24484, "Display trigger threshold windows"},
});

} // namespace

// Walks the table from the front and gives back the first match, so if an id were entered twice
// the later text would never be seen. The view needs no freeing and may be kept.
std::optional<std::string_view> LoadString(std::uint32_t id)
{
    // For id 104 the loop passes the lower ids and returns "Zoom in". For 5 it goes on to the end,
    // since it doesn't stop at a larger key.
    for (const auto& [key, text] : Strings)
        if (key == id)
            return text;
    // An unknown id gives an empty optional and not an empty text, so callers must test the result
    // before using it.
    return std::nullopt;
}

} // namespace res
