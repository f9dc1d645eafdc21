// The ComputerBoards library ("cbw32.dll", here libcbw32.so), loaded when the
// program starts. It is refused below revision 5.0 (with a box) and when it
// lacks cbGetRevision (silently). The functions the program calls are looked
// up by name; a missing one leaves its entry empty without a word at
// loading, and every call goes through CbCall, so that a missing function
// fails its operation as a library error would: the call gives the error
// number CbMissingFunctionError + its place in the table, whose text names
// the function.
//
// Threads: loaded and unloaded on the GUI thread (at start-up and exit,
// while the acquisition thread is not running a board); the calls are made
// on the acquisition thread, the names and texts on the GUI thread.
#pragma once
#include "acquisition/BoardFunctions.h"

#include <string>

// The functions the program calls, in the order they are looked up.
#define VELMORA_CB_FUNCTIONS(X) \
    X(cbErrHandling)            \
    X(cbAInScan)                \
    X(cbStopBackground)         \
    X(cbGetStatus)              \
    X(cbWinBufAlloc)            \
    X(cbWinBufFree)             \
    X(cbWinBufToArray)          \
    X(cbAConvertData)           \
    X(cbGetErrMsg)              \
    X(cbGetBoardName)

enum class CbFunction {
#define VELMORA_CB_ENUM(function) function,
    VELMORA_CB_FUNCTIONS(VELMORA_CB_ENUM)
#undef VELMORA_CB_ENUM
};

// One pointer per function, null when the library lacks it.
struct CbFunctions {
#define VELMORA_CB_POINTER(function) decltype(&boardlib::function) function = nullptr;
    VELMORA_CB_FUNCTIONS(VELMORA_CB_POINTER)
#undef VELMORA_CB_POINTER
};

// The lowest revision the program works with.
inline constexpr float CbRequiredRevision = 5.0f;
// Error numbers of calls to functions the library lacks: this plus the
// function's CbFunction.
inline constexpr int CbMissingFunctionError = 0x10000;

// Loads and checks the library; true when it is usable.
bool LoadCbw();
void UnloadCbw();
bool CbwLoaded();
// The table (every entry null while the library is not loaded).
const CbFunctions& Cbw();

// Calls a function of the table; a missing one gives its error number.
template <CbFunction Which, class Function, class... Args>
int CbCallEntry(Function function, Args... args)
{
    return function ? function(args...) : CbMissingFunctionError + static_cast<int>(Which);
}
#define CbCall(function, ...) CbCallEntry<CbFunction::function>(Cbw().function __VA_OPT__(, ) __VA_ARGS__)

// cbGetBoardName: 0 with the board's name, else an error number and the
// name untouched (so without the library).
int cbGetBoardName(int board, std::string& name);
// The A/D resolution of every supported board: 12.
int CbBoardResolution(int board);
// The library's text for an error number (cbGetErrMsg); the missing
// function's name for the numbers of missing functions; the number itself
// when the library has no text for it.
std::string CbErrorText(int error);
