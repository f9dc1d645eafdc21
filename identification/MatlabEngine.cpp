#include "identification/MatlabEngine.h"

#include "app/MessageInfo.h"
#include "platform/core/Seams.h"

#include <utility>

namespace {

// Looks one entry point up; a missing one is reported.
template <class Function>
bool Bind(const plat::DynamicLibrary& library, const char* name, Function& pointer)
{
    pointer = library.function<Function>(name);
    if (!pointer)
        ReportMissingMatlabFunction(name);
    return pointer != nullptr;
}

std::shared_ptr<MatlabEngine>& installed()
{
    static std::shared_ptr<MatlabEngine> module = std::make_shared<MatlabEngine>();
    return module;
}

} // namespace

MatlabEngine::MatlabEngine(MatlabLibraryNames names) : names_(std::move(names)) {}

MatlabEngine::~MatlabEngine()
{
    CloseMatlabEngine();
}

bool MatlabEngine::MatlabLoaded()
{
    if (!bindingTried_) {
        bindingTried_ = true;
        bindingResult_ = LoadMatlabDlls();
    }
    return bindingResult_;
}

bool MatlabEngine::LoadMatlabDlls()
{
    if (!engineLibrary_.open(names_.engine))
        return false;
#define VELMORA_BIND_OR_STOP(library, name) \
    if (!Bind(library, #name, functions_.name)) \
        return false;
#define VELMORA_BIND_ENGINE(name) VELMORA_BIND_OR_STOP(engineLibrary_, name)
    VELMORA_ENGINE_FUNCTIONS(VELMORA_BIND_ENGINE)
    if (!matrixLibrary_.open(names_.matrix))
        return false;
#define VELMORA_BIND_MAKER(name) VELMORA_BIND_OR_STOP(matrixLibrary_, name)
    VELMORA_MX_MAKERS(VELMORA_BIND_MAKER)
    bool all = true;
#define VELMORA_BIND_READER(name) all = Bind(matrixLibrary_, #name, functions_.name) && all;
    VELMORA_MX_READERS(VELMORA_BIND_READER)
#undef VELMORA_BIND_READER
#undef VELMORA_BIND_MAKER
#undef VELMORA_BIND_ENGINE
#undef VELMORA_BIND_OR_STOP
    return all;
}

Engine* MatlabEngine::GetMatlabEngine(plat::WindowHandle owner)
{
    if (!openPending_)
        return engine_;
    if (!MatlabLoaded())
        return nullptr;
    ShowMessageInfo(owner, "Initialising Matlab Engine ...");
    // The engine is a process of its own: its floating-point settings are
    // not the program's, so nothing needs masking around the start.
    engine_ = functions_.engOpen(nullptr);
    if (!engine_)
        plat::messageBox(0,
                         "Engine handle 0\nEither Matlab is not installed, is the wrong version or is incorrectly "
                         "configured",
                         "Matlab Engine Failure", plat::MB_OK);
    openPending_ = false;
    CloseMessageInfo();
    return engine_;
}

void MatlabEngine::CloseMatlabEngine()
{
    if (engine_)
        functions_.engClose(std::exchange(engine_, nullptr));
}

std::shared_ptr<MatlabEngine> matlabEngine()
{
    return installed();
}

std::shared_ptr<MatlabEngine> installMatlabEngine(std::shared_ptr<MatlabEngine> module)
{
    if (!module)
        module = std::make_shared<MatlabEngine>();
    return std::exchange(installed(), std::move(module));
}

bool MatlabLoaded()
{
    return installed()->MatlabLoaded();
}

Engine* GetMatlabEngine(plat::WindowHandle owner)
{
    return installed()->GetMatlabEngine(owner);
}

const EngineFunctions& Matlab()
{
    return installed()->Functions();
}

void ReportMissingMatlabFunction(const std::string& name)
{
    plat::messageBox(0, "Unable to load matlab function " + name, "Matlab function error", plat::MB_OK);
}
