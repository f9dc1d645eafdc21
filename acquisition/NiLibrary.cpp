/*
 * Loads each library once, fills its table of function pointers and hands the table out. The
 * availability questions do the loading inside call_once, so a caller asks them first; the table
 * getters load nothing and return null entries until then. The state sits in one NiLibraries
 * object, which ForgetNiLibraries replaces whole.
 */
#include "acquisition/NiLibrary.h"

#include "acquisition/NiBoardInfo.h"
#include "platform/core/Seams.h"
#include "platform/dynlib/DynamicLibrary.h"

#include <memory>
#include <mutex>
#include <string>

namespace {

// How a library is named and how its missing functions are reported.
struct NiLibraryKind {
    const char* file;
    const char* missingPrefix;
    const char* missingCaption;
};

constexpr NiLibraryKind DaqKind{"nidaq32.dll", "No ext_", "LoadNiDLL Error !"};
constexpr NiLibraryKind MxKind{"nicaiu.dll", "No function ", "NI mx DLL Error"};

// One function's address; a missing one is named in a box of its own.
template <class Function>
Function Find(const plat::DynamicLibrary& library, const NiLibraryKind& kind, const char* name)
{
    const auto function = library.function<Function>(name);
    if (!function)
        plat::messageBox(0, std::string(kind.missingPrefix) + name, kind.missingCaption);
    return function;
}

// Expands once per name in the list. The entry's own pointer type picks the type for the lookup,
// and the surrounding function must have locals called table, library and kind.
#define VELMORA_NI_BIND(entry) table.entry = Find<decltype(table.entry)>(library, kind, #entry);

NiDaqFunctions BindDaq(const plat::DynamicLibrary& library, const NiLibraryKind& kind)
{
    NiDaqFunctions table;
    VELMORA_NIDAQ_FUNCTIONS(VELMORA_NI_BIND)
    return table;
}

NiDaqmxFunctions BindMx(const plat::DynamicLibrary& library, const NiLibraryKind& kind)
{
    NiDaqmxFunctions table;
    VELMORA_NIDAQMX_FUNCTIONS(VELMORA_NI_BIND)
    return table;
}

#undef VELMORA_NI_BIND

struct NiLibraries {
    std::once_flag daqLoad, mxLoad;
    plat::DynamicLibrary daq, mx;
    NiDaqFunctions daqFunctions;
    NiDaqmxFunctions mxFunctions;
    std::array<std::uint32_t, NiDeviceNumbers> mxResolutions{};
};

std::unique_ptr<NiLibraries>& Libraries()
{
    static std::unique_ptr<NiLibraries> libraries = std::make_unique<NiLibraries>();
    return libraries;
}

} // namespace

bool NiDaqAvailable()
{
    NiLibraries& ni = *Libraries();
    // The flag is spent even when open fails, since the lambda still returns normally. A second
    // thread asking meanwhile waits until the first is done.
    std::call_once(ni.daqLoad, [&ni] {
        if (ni.daq.open(DaqKind.file))
            ni.daqFunctions = BindDaq(ni.daq, DaqKind);
    });
    return ni.daq.loaded();
}

bool NiDaqmxAvailable()
{
    NiLibraries& ni = *Libraries();
    std::call_once(ni.mxLoad, [&ni] {
        if (!ni.mx.open(MxKind.file))
            return;
        // The probe is handed the table, so the binding comes first. The resolutions stay 0 when
        // the library did not open.
        ni.mxFunctions = BindMx(ni.mx, MxKind);
        ni.mxResolutions = ListNiMxDevices(ni.mxFunctions);
    });
    return ni.mx.loaded();
}

const NiDaqFunctions& NiDaq()
{
    return Libraries()->daqFunctions;
}

const NiDaqmxFunctions& NiDaqmx()
{
    return Libraries()->mxFunctions;
}

std::uint32_t NiMxProbedResolution(int device)
{
    if (device < 0 || device >= NiDeviceNumbers)
        return 0;
    return Libraries()->mxResolutions[static_cast<std::size_t>(device)];
}

void ForgetNiLibraries()
{
    // A once_flag cannot be reset, so a new object is made. References taken earlier from NiDaq or
    // NiDaqmx dangle afterwards.
    Libraries() = std::make_unique<NiLibraries>();
}
