#include "session/OdbcLoader.h"

#include "platform/core/Seams.h"
#include "session/SessionListener.h"

#include <utility>
#include <vector>

namespace {

struct Entry {
    OdbcLibrary library;
    const char* name;
    const char* shown;
    void (*store)(OdbcFunctions& table, void* address);
};

constexpr Entry Entries[] = {
#define VELMORA_ODBC_ENTRY(library, function, shown)                                 \
    {OdbcLibrary::library, #function, shown, [](OdbcFunctions& table, void* address) { \
         table.function = reinterpret_cast<decltype(table.function)>(address);         \
     }},
    VELMORA_ODBC_FUNCTIONS(VELMORA_ODBC_ENTRY)
#undef VELMORA_ODBC_ENTRY
};

// Looks up the functions of one library in table order; each one missing is
// named in a plain box and keeps a null pointer.
void BindFunctions(const plat::DynamicLibrary& library, OdbcLibrary which, OdbcFunctions& table)
{
    for (const Entry& entry : Entries) {
        if (entry.library != which)
            continue;
        void* address = library.symbol(entry.name);
        if (!address)
            sessionListener().Message(0, entry.shown, "No routine", plat::MB_OK);
        entry.store(table, address);
    }
    if (which != OdbcLibrary::DriverManager)
        return;
#define VELMORA_ODBC_MORE_ENTRY(function) \
    table.function = reinterpret_cast<decltype(table.function)>(library.symbol(#function));
    VELMORA_ODBC_MORE_FUNCTIONS(VELMORA_ODBC_MORE_ENTRY)
#undef VELMORA_ODBC_MORE_ENTRY
}

// The libraries stay loaded until the process ends, whichever loader loaded
// them: drivers take the installer library for themselves and keep state in
// it. Each one loaded gets a reference here that is never given up.
void KeepLoaded(const plat::DynamicLibrary& library)
{
    static auto* kept = new std::vector<plat::DynamicLibrary>;
    kept->emplace_back(library.file());
}

std::shared_ptr<OdbcLoader>& installed()
{
    static std::shared_ptr<OdbcLoader> loader = std::make_shared<OdbcLoader>();
    return loader;
}

} // namespace

OdbcLoader::OdbcLoader(OdbcLibraryNames names) : names_(std::move(names)) {}

bool OdbcLoader::Available()
{
    if (firstCall_) {
        firstCall_ = false;
        Load();
    }
    return driverManager_.loaded() && installer_.loaded();
}

bool OdbcLoader::Load()
{
    ++loads_;
    functions_ = {};
    const struct {
        plat::DynamicLibrary& library;
        OdbcLibrary which;
        const std::string& name;
    } libraries[] = {
        {driverManager_, OdbcLibrary::DriverManager, names_.driverManager},
        {installer_, OdbcLibrary::Installer, names_.installer},
    };
    for (const auto& [library, which, name] : libraries) {
        // A library that cannot be loaded is passed over without a message.
        if (library.open(name)) {
            KeepLoaded(library);
            BindFunctions(library, which, functions_);
        }
    }
    return driverManager_.loaded() && installer_.loaded();
}

std::shared_ptr<OdbcLoader> odbcLoader() { return installed(); }

std::shared_ptr<OdbcLoader> installOdbcLoader(std::shared_ptr<OdbcLoader> loader)
{
    if (!loader)
        loader = std::make_shared<OdbcLoader>();
    return std::exchange(installed(), std::move(loader));
}

bool OdbcAvailable() { return installed()->Available(); }

bool LoadOdbc() { return installed()->Load(); }

const OdbcFunctions& Odbc() { return installed()->Functions(); }
