/*
 * Holds the board and gain tables and the two lookups on them. A device type code is searched in
 * the sorted board table, and the gain class found there is then used as an index into the list of
 * accepted gain codes. The two lookups are independent, so a caller such as NiGainAllowed joins
 * them itself. The order of the board table is a condition of the search and is checked while
 * compiling. Results point into constant data, stay valid for the whole run and are not to be
 * freed.
 */
#include "acquisition/NiBoardTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// By code, in increasing order.
constexpr NiBoardType Boards[] = {
    {7, "PC_DIO_24", 0, 1},
    {8, "AT_DIO_32F", 0, 1},
    {12, "PC_DIO_96", 0, 1},
    {13, "PC_LPM_16", 1, 0},
    {15, "AT_AO_6", 0, 0},
    {25, "AT_MIO_16E_2", 5, 12},
    {26, "AT_AO_10", 0, 0},
    {32, "NEC_MIO_16E_4", 4, 12},
    {35, "DAQCard_DIO_24", 0, 0},
    {36, "AT_MIO_16E_10", 5, 12},
    {37, "AT_MIO_16DE_10", 4, 12},
    {38, "AT_MIO_64E_3", 5, 12},
    {39, "AT_MIO_16XE_50", 6, 16},
    {40, "NEC_AI_16E_4", 4, 12},
    {41, "NEC_MIO_16XE_50", 6, 16},
    {42, "NEC_AI_16XE_50", 6, 16},
    {44, "AT_MIO_16E_1", 4, 12},
    {50, "AT_MIO_16XE_10", 4, 16},
    {51, "AT_AI_16XE_10", 5, 16},
    {52, "DAQCard_AI_16XE_50", 6, 16},
    {53, "DAQCard_AI_16E_4", 7, 12},
    {65, "PC_DIO_24_PnP", 0, 1},
    {66, "PC_DIO_96_PnP", 0, 1},
    {67, "AT_DIO_32HS", 0, 1},
    {68, "DAQCard_6533", 7, 0},
    {75, "DAQPad_6507", 7, 0},
    {76, "DAQPad_6020E", 7, 12},
    {88, "DAQCard_6062E", 7, 12},
    {89, "DAQCard_6715", 7, 0},
    {90, "DAQCard_6023E", 7, 12},
    {91, "DAQCard_6024E", 7, 12},
    {200, "PCI_DIO_96", 0, 0},
    {201, "PCI_", 0, 0},
    {202, "PCI_MIO_16XE_50", 6, 16},
    {203, "PCI_5102", 0, 0},
    {204, "PCI_MIO_16XE_10", 5, 16},
    {205, "PCI_MIO_16E_1", 4, 12},
    {206, "PCI_MIO_16E_4", 4, 12},
    {207, "PXI_6070E", 4, 12},
    {208, "PXI_6040E", 4, 12},
    {209, "PXI_6030E", 4, 16},
    {210, "PXI_6011E", 11, 16},
    {211, "PCI_DIO_32HS", 0, 0},
    {215, "PXI_6533", 0, 0},
    {216, "PCI_6534", 0, 0},
    {218, "PXI_6534", 0, 0},
    {220, "PCI_6031E", 5, 16},
    {221, "PCI_6032E", 5, 16},
    {222, "PCI_6033E", 5, 16},
    {223, "PCI_6071E", 5, 12},
    {232, "PCI_6602", 0, 0},
    {233, "NI_4451", 8, 0},
    {234, "NI_4452", 8, 0},
    {235, "NI_4551", 8, 0},
    {236, "NI_4552", 8, 0},
    {237, "PXI_6602", 0, 0},
    {240, "PXI_6508", 0, 0},
    {241, "PCI_6110", 0, 0},
    {244, "PCI_6111", 11, 0},
    {256, "PCI_6503", 1, 0},
    {257, "PXI_6503", 0, 0},
    {258, "PXI_6071E", 4, 0},
    {259, "PXI_6031E", 4, 16},
    {261, "PCI_6711", 0, 0},
    {262, "PCI_6711a", 0, 0},
    {263, "PCI_6713", 0, 0},
    {264, "PXI_6713", 0, 0},
    {265, "PCI_6704", 0, 0},
    {266, "PXI_6704", 0, 0},
    {267, "PCI_6023E", 7, 12},
    {268, "PXI_6023E", 7, 12},
    {269, "PCI_6024E", 7, 12},
    {270, "PXI_6024E", 7, 12},
    {271, "PCI_6025E", 7, 12},
    {272, "PXI_6025E", 7, 12},
    {273, "PCI_6052E", 7, 16},
    {274, "PXI_6052E", 7, 16},
    {275, "DAQPad_6070E", 7, 12},
    {276, "DAQPad_6052E", 7, 16},
    {285, "PCI_6527", 0, 0},
    {286, "PXI_6527", 0, 0},
    {303, "PCI_6601", 0, 0},
    {311, "PCI_6703", 0, 0},
    {314, "PCI_6034E", 5, 16},
    {315, "PXI_6034E", 5, 16},
    {316, "PCI_6035E", 7, 16},
    {317, "PXI_6035E", 7, 16},
    {318, "PXI_6703", 0, 0},
    {319, "PXI_6608", 0, 0},
    {321, "NI_4454", 9, 0},
    {327, "PCI_6608", 0, 0},
    {329, "NI_6222", 10, 16},
    {330, "NI_6222PXI", 10, 16},
    {331, "NI_6224", 10, 16},
    {332, "DAQPad_6052E USB", 7, 16},
    {335, "NI_4472", 9, 0},
    {338, "PCI_6115", 11, 16},
    {339, "PXI_6115", 11, 16},
    {340, "PCI_6120", 11, 16},
    {341, "PXI_6120", 11, 16},
    {342, "NI_4472PCI", 9, 0},
    {348, "DAQCard_6036E", 7, 16},
    {349, "NI_6731", 0, 0},
    {350, "NI_6733", 0, 0},
    {351, "NI_6731PXI", 0, 0},
    {352, "NI_6733PXI", 0, 0},
    {353, "NI_6733PXI", 9, 0},
    {354, "BoardName", 0, 0},
    {361, "DAQPad_6052BNC", 7, 16},
    {366, "PCI_6013", 12, 16},
    {367, "PCI_6014", 12, 16},
};

// The gain codes of each class. What ties a list to its class number is its position in
// ClassGains, not its name, so a new list must be entered there at the index the boards use. The
// values are compared with the gain code as they stand and are not converted to gains first.
constexpr std::int16_t Class1[] = {1};
constexpr std::int16_t Class2[] = {1, 10, 100, 500};
constexpr std::int16_t Class3[] = {1, 2, 4, 8};
// The same eight codes as NiGainCodes, so a board of this class accepts every button of the gain
// dialog; class 5 differs only by lacking -1.
constexpr std::int16_t Class4[] = {-1, 1, 2, 5, 10, 20, 50, 100};
constexpr std::int16_t Class5[] = {1, 2, 5, 10, 20, 50, 100};
constexpr std::int16_t Class6[] = {1, 2, 10, 100};
constexpr std::int16_t Class7[] = {-1, 1, 10, 100};
// Of these codes only 10, 20 and 50 are also in NiGainCodes, so the other buttons of the gain
// dialog are refused for this class.
constexpr std::int16_t Class8[] = {-20, -10, 0, 10, 20, 30, 40, 50, 60};
// Code 0 is not among NiGainCodes, so a board of this class refuses every button of the gain
// dialog.
constexpr std::int16_t Class9[] = {0};
constexpr std::int16_t Class10[] = {-10, -3, -1, 1, 10, 50};
// All but -2 are also in NiGainCodes; of the dialog's codes only 100 is refused.
constexpr std::int16_t Class11[] = {-2, -1, 1, 2, 5, 10, 20, 50};
constexpr std::int16_t Class12[] = {-1, 1, 10, 100};

// Class 0 accepts no gain.
constexpr std::array<std::span<const std::int16_t>, 13> ClassGains = {
    std::span<const std::int16_t>{}, Class1, Class2, Class3, Class4, Class5, Class6,
    Class7, Class8, Class9, Class10, Class11, Class12,
};

// Must be changed together with the table whenever a board is added or removed, or the build
// stops.
static_assert(std::size(Boards) == 111);
// FindNiBoardType searches by halving and would miss boards in an unsorted table. Equal neighbours
// pass this check, but only the first of them would ever be found.
static_assert(std::is_sorted(std::begin(Boards), std::end(Boards),
                             [](const NiBoardType& a, const NiBoardType& b) { return a.code < b.code; }));

} // namespace

const NiBoardType* FindNiBoardType(int code)
{
    // Finds the first board whose code is not below the one sought, in about seven comparisons
    // instead of up to 111.
    const auto* found = std::lower_bound(std::begin(Boards), std::end(Boards), code,
                                         [](const NiBoardType& board, int c) { return board.code < c; });
    // The end must be ruled out before the entry is read: code 400 lies beyond the last board,
    // 367, and lands there. Code 9 lands on the entry for 12, and the comparison turns that into
    // null.
    return found != std::end(Boards) && found->code == code ? found : nullptr;
}

std::span<const std::int16_t> NiClassGains(int gainClass)
{
    // Classes 0 to 12 are valid. Class 13 or -1 gives an empty list, which a caller cannot tell
    // from class 0: both mean that no gain is accepted.
    if (gainClass < 0 || static_cast<std::size_t>(gainClass) >= ClassGains.size())
        return {};
    // The span refers to the constant arrays above, so it may be kept without copying.
    return ClassGains[static_cast<std::size_t>(gainClass)];
}
