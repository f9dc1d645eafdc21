/*
 * Loads the ComputerBoards library at run time and keeps a table of its functions. LoadCbw accepts
 * the library only after checking its revision, then fills the table; callers reach it through
 * Cbw. One macro list generates both the lookups and the names, so the two cannot drift apart.
 */
#include "acquisition/CbLibrary.h"

#include "platform/core/Seams.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/system/MessageBeep.h"

#include <array>
#include <cstdio>

namespace {

struct CbLibraryState {
    plat::DynamicLibrary library;
    CbFunctions functions;
};

CbLibraryState& State()
{
    static CbLibraryState state;
    return state;
}

constexpr std::array FunctionNames = {
#define VELMORA_CB_NAME(function) #function,
    VELMORA_CB_FUNCTIONS(VELMORA_CB_NAME)
#undef VELMORA_CB_NAME
};

// Looks up every function of the table; a missing one stays null.
CbFunctions BindFunctions(const plat::DynamicLibrary& library)
{
    CbFunctions table;
#define VELMORA_CB_BIND(entry) table.entry = library.function<decltype(table.entry)>(#entry);
    VELMORA_CB_FUNCTIONS(VELMORA_CB_BIND)
#undef VELMORA_CB_BIND
    return table;
}

} // namespace

bool LoadCbw()
{
    CbLibraryState& state = State();
    // A repeated load starts clean, and after any failure below the table stays empty.
    UnloadCbw();
    if (!state.library.open("cbw32.dll"))
        return false;
    // A library that cannot tell its revision is not one the program knows.
    const auto getRevision = state.library.function<decltype(&boardlib::cbGetRevision)>("cbGetRevision");
    float revision = 0.0f, driverRevision = 0.0f;
    if (!getRevision || getRevision(&revision, &driverRevision) != 0) {
        state.library.close();
        return false;
    }
    if (revision < CbRequiredRevision) {
        plat::messageBeep();
        char text[128];
        std::snprintf(text, sizeof text, "Computer Boards library version %4.1f installed. \nYou must upgrade to version %4.1f",
                      static_cast<double>(revision), static_cast<double>(CbRequiredRevision));
        plat::messageBox(0, text, "Initialisation Error", plat::MB_ICONHAND);
        state.library.close();
        return false;
    }
    // Bound only once the revision is accepted.
    state.functions = BindFunctions(state.library);
    return true;
}

void UnloadCbw()
{
    CbLibraryState& state = State();
    // Cleared before the library closes, so no pointer into unloaded code remains.
    state.functions = {};
    state.library.close();
}

bool CbwLoaded()
{
    return State().library.loaded();
}

const CbFunctions& Cbw()
{
    return State().functions;
}

int cbGetBoardName(int board, std::string& name)
{
    char text[boardlib::CbTextSize] = {};
    const int result = CbCall(cbGetBoardName, board, text);
    if (result == 0) {
        // Ends the text even if the library filled all 80 bytes. The caller's name changes only on
        // success.
        text[sizeof text - 1] = '\0';
        name = text;
    }
    return result;
}

int CbBoardResolution(int)
{
    return 12;
}

std::string CbErrorText(int error)
{
    // Numbers from CbMissingFunctionError upward are positions in FunctionNames: that value itself
    // means the first name, the next one the second. Any other number goes to the library.
    const int missing = error - CbMissingFunctionError;
    if (missing >= 0 && static_cast<std::size_t>(missing) < FunctionNames.size())
        return std::string("cbw32.dll has no function ") + FunctionNames[static_cast<std::size_t>(missing)];
    char text[boardlib::CbTextSize] = {};
    // If the library has no text, or cannot be asked, the plain number below is used.
    if (CbCall(cbGetErrMsg, error, text) == 0 && text[0] != '\0') {
        text[sizeof text - 1] = '\0';
        return text;
    }
    return "ComputerBoards Error : " + std::to_string(error);
}
