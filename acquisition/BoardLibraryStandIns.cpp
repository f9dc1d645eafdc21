/*
 * Answers every board query with a fixed value and calls no library. Availability, device codes
 * and names come back as failures or explanatory texts, resolutions as constants.
 */
#include "acquisition/BoardLibraryStandIns.h"

#include "platform/core/Seams.h"

namespace {

// The error the ComputerBoards calls give when the library is not there.
constexpr int CbNoLibrary = -1;

} // namespace

int cbGetBoardName(int, std::string&)
{
    return CbNoLibrary;
}

int CbBoardResolution(int)
{
    return 12;
}

void CbGainDialog(plat::WindowHandle) {}

bool NiDaqAvailable()
{
    return false;
}

bool NiDaqmxAvailable()
{
    return false;
}

std::optional<int> NiDeviceCode(int)
{
    return std::nullopt;
}

std::string NiBoardTypeName(int)
{
    return "NIDaq not installed";
}

std::string NiBoardName(int)
{
    return "No NIDaq DLL";
}

bool NiMxDeviceName(int, std::string& name, std::size_t)
{
    // The text is set although the result is false, so the caller has something to show.
    name = "No NI mx DLL";
    return false;
}

int NiBoardResolution(int)
{
    return 16;
}

int NiMxResolution(int)
{
    return 16;
}

int NiGain(plat::WindowHandle, std::int16_t&, std::int16_t&, int, bool)
{
    // Cancelling leaves the caller's gain code and input type unchanged.
    return plat::IDCANCEL;
}
