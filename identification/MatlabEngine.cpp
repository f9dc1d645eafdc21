/*
 * Binds the engine and array libraries at run time, opens one engine on demand and shares both
 * through a replaceable process-wide module. A request goes from GetMatlabEngine through
 * MatlabLoaded, which binds once, to StartEngine, which opens the engine on its own thread while
 * the caller waits with its screen alive. That thread has to outlive the engine, so closing queues
 * the close on it before ending it. bindingTried_ and openPending_ record that an attempt was
 * made, so later requests get the stored result, failures included.
 */
#include "identification/MatlabEngine.h"

#include "app/MessageInfo.h"
#include "identification/MatlabEngineThread.h"
#include "platform/core/Seams.h"
#include "platform/engine/OctaveProgram.h"

#include <algorithm>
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

// How long the engine library waits for Octave's first answer.
constexpr auto kFirstAnswer = std::chrono::seconds(30);
// A start quicker than this shows no progress pop-up.
constexpr auto kQuietStart = std::chrono::milliseconds(400);

std::shared_ptr<MatlabEngine>& installed()
{
    // Handed out by reference, so that installMatlabEngine can exchange the pointer itself.
    static std::shared_ptr<MatlabEngine> module = std::make_shared<MatlabEngine>();
    return module;
}

} // namespace

MatlabEngine::MatlabEngine(MatlabLibraryNames names, MatlabDeadlines deadlines)
    : deadlines_(deadlines), names_(std::move(names))
{
}

MatlabEngine::~MatlabEngine()
{
    // Runs in the destructor's body because engClose lies in engineLibrary_, a member that is
    // destroyed only afterwards.
    CloseMatlabEngine();
    thread_.reset();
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
// The macro returns from LoadMatlabDlls itself, so the first missing entry point ends the binding
// with a single box.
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
// Bind stands left of && so that it runs for each reader even after one has failed; the other way
// round, the boxes would stop at the first one missing.
#define VELMORA_BIND_READER(name) all = Bind(matrixLibrary_, #name, functions_.name) && all;
    VELMORA_MX_READERS(VELMORA_BIND_READER)
#undef VELMORA_BIND_READER
#undef VELMORA_BIND_MAKER
#undef VELMORA_BIND_ENGINE
#undef VELMORA_BIND_OR_STOP
    // The program's own engine library's additions; another has none.
    setDeadline_ = engineLibrary_.function<decltype(setDeadline_)>("velmora_engine_set_deadline");
    // Looked up without Bind, like the deadline function: a library lacking them still binds and
    // shows no box. SetCallDeadline and EngineRunning test for the null pointers this leaves.
    running_ = engineLibrary_.function<decltype(running_)>("velmora_engine_running");
    return all;
}

Engine* MatlabEngine::GetMatlabEngine(plat::WindowHandle owner)
{
    // After the first attempt the stored engine is the answer, null included; only
    // ReopenMatlabEngine starts another.
    if (!openPending_)
        return engine_;
    if (!MatlabLoaded())
        return nullptr;
    engine_ = StartEngine(owner);
    openPending_ = false;
    if (!engine_)
        plat::messageBox(0,
                         "Engine handle 0\nEither Matlab is not installed, is the wrong version or is incorrectly "
                         "configured\n\nOctave program: " +
                             OctaveProgramPath(),
                         "Matlab Engine Failure", plat::MB_OK);
    return engine_;
}

Engine* MatlabEngine::StartEngine(plat::WindowHandle owner)
{
    ShowMessageInfo(owner, "Initialising Matlab Engine ...");
    if (!thread_)
        thread_ = std::make_unique<MatlabEngineThread>();
    // The engine is a process of its own: its floating-point settings are
    // not the program's, so nothing needs masking around the start.
    Engine* engine = nullptr;
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    // Both callbacks hold locals by reference, which works because Run returns only after the job
    // has finished.
    thread_->Run([&] { engine = functions_.engOpen(nullptr); },
                 [&] {
                     const auto waited = std::chrono::steady_clock::now() - start;
                     if (waited < kQuietStart)
                         return;
                     if (!shown)
                         plat::progress().show("Matlab Engine", "Waiting for " + OctaveProgramPath() + " to start");
                     shown = true;
                     // Dividing two durations gives a plain number: 15 s waited of 30 s is 50. The
                     // cap of 99 keeps the bar from looking finished while the start is still
                     // running.
                     plat::progress().set(static_cast<int>(std::min<long long>(99, waited * 100 / kFirstAnswer)));
                 });
    if (shown)
        plat::progress().close();
    CloseMessageInfo();
    // A reopened engine gets this deadline too, so a caller that wants the classifier's has to set
    // it again after a restart.
    if (engine)
        SetCallDeadline(engine, deadlines_.other);
    return engine;
}

void MatlabEngine::CloseMatlabEngine()
{
    // Without an engine the thread is left as it is, since Tell may have made it for its boxes.
    if (!engine_)
        return;
    // On the engine's own thread, which then ends: engClose waits at most
    // its short grace before it kills Octave.
    thread_->Post([close = functions_.engClose, engine = std::exchange(engine_, nullptr)] { close(engine); });
    // Joins the thread once it has served the queued close. engine_ is null by then, so a second
    // close does nothing.
    thread_.reset();
}

Engine* MatlabEngine::ReopenMatlabEngine(plat::WindowHandle owner)
{
    // Needs an earlier successful binding, as StartEngine calls engOpen without asking
    // MatlabLoaded.
    CloseMatlabEngine();
    engine_ = StartEngine(owner);
    openPending_ = false;
    return engine_;
}

void MatlabEngine::SetCallDeadline(Engine* engine, std::chrono::milliseconds deadline) const
{
    // Kept between 1 and 2^30 ms, so the value is positive and fits an int: 10 s goes in as 10000,
    // 0 as 1.
    if (setDeadline_ && engine)
        setDeadline_(engine, static_cast<int>(std::clamp<long long>(deadline.count(), 1, 1 << 30)));
}

bool MatlabEngine::EngineRunning(Engine* engine) const
{
    return !running_ || running_(engine) != 0;
}

std::string MatlabEngine::OctaveProgramPath() const
{
    const std::string program = engine::OctaveProgram(nullptr);
    const auto file = engine::ProgramFile(program);
    return file ? *file : program + " (not found)";
}

void MatlabEngine::Tell(const std::string& text, const std::string& caption)
{
    if (!thread_)
        thread_ = std::make_unique<MatlabEngineThread>();
    // The texts are copied into the job because this call returns before the box is shown.
    thread_->Post([text, caption] { plat::messageBox(0, text, caption, plat::MB_OK); });
}

std::shared_ptr<MatlabEngine> matlabEngine()
{
    return installed();
}

std::shared_ptr<MatlabEngine> installMatlabEngine(std::shared_ptr<MatlabEngine> module)
{
    if (!module)
        module = std::make_shared<MatlabEngine>();
    // The previous module's engine is closed when the last pointer to that module goes, which may
    // be the one returned here.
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
    // The reference points into the installed module and is good only while that module lives.
    return installed()->Functions();
}

void ReportMissingMatlabFunction(const std::string& name)
{
    plat::messageBox(0, "Unable to load matlab function " + name, "Matlab function error", plat::MB_OK);
}
