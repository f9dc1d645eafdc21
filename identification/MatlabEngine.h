// The Matlab engine of the program: the engine library "libeng.dll" and the
// array library "libmx.dll" (here libeng.so and libmx.so of platform/engine,
// which run GNU Octave) bound by name on the first use of a Matlab feature,
// and one engine opened on first demand and kept for the run.
//
// Binding happens once a run: a missing library turns the features off
// without a word; a missing entry point is named in a box "Matlab function
// error" (the engine's nine and the array library's three makers stop the
// binding at the first one missing; its eight readers are all looked up).
// Opening happens once a run too: the first request shows the note
// "Initialising Matlab Engine ..." while the engine starts, and a failure
// says "Matlab Engine Failure" once, naming the Octave program; every later
// request then gets none. The engine starts on a thread of its own (which
// holds it until it is closed, MatlabEngineThread.h) while the GUI thread
// keeps the screen answering under a progress pop-up. A caller whose engine
// has gone may have it started again.
//
// Every call into the engine waits at most a deadline: the classifier's
// (10 s) while it classifies, 30 s otherwise, when the engine library can
// be told (its velmora_engine_set_deadline); Octave is killed after it.
//
// The process holds one module (matlabEngine()); tests install fresh ones.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/engine/EngineFunctions.h"

#include <chrono>
#include <memory>
#include <string>

class MatlabEngineThread;

struct MatlabLibraryNames {
    std::string engine = "libeng.dll";
    std::string matrix = "libmx.dll";
};

// The longest a call into the engine waits.
struct MatlabDeadlines {
    std::chrono::milliseconds classifier = std::chrono::seconds(10);
    std::chrono::milliseconds other = std::chrono::seconds(30);
};

class MatlabEngine {
public:
    explicit MatlabEngine(MatlabLibraryNames names = {}, MatlabDeadlines deadlines = {});
    // Closes the engine when it is open.
    ~MatlabEngine();
    MatlabEngine(const MatlabEngine&) = delete;
    MatlabEngine& operator=(const MatlabEngine&) = delete;

    // The result of the one binding of the run, binding on the first call.
    bool MatlabLoaded();
    // Loads both libraries and looks the twenty entry points up; true when
    // all were found.
    bool LoadMatlabDlls();
    // The open engine, opening it on the first call after a successful
    // binding (owner: the window of the note); null when Matlab is not
    // available.
    Engine* GetMatlabEngine(plat::WindowHandle owner);
    // Closes the engine when it is open.
    void CloseMatlabEngine();
    // Closes the engine and starts a new one behind the note; null (and no
    // engine from now on) when it does not start.
    Engine* ReopenMatlabEngine(plat::WindowHandle owner);

    // The bound entry points; null until found.
    const EngineFunctions& Functions() const { return functions_; }
    const MatlabDeadlines& Deadlines() const { return deadlines_; }
    // Sets the deadline of the engine's calls, when the library can.
    void SetCallDeadline(Engine* engine, std::chrono::milliseconds deadline) const;
    // False once the engine's Octave has ended or been killed; true when the
    // library cannot tell.
    bool EngineRunning(Engine* engine) const;
    // The Octave program the engine runs, with its folder when found on the PATH.
    std::string OctaveProgramPath() const;
    // Shows the box without waiting for it to be closed, so that the GUI
    // thread goes on with what it was doing.
    void Tell(const std::string& text, const std::string& caption);

private:
    // Starts an engine on the engine's thread behind the note.
    Engine* StartEngine(plat::WindowHandle owner);

    MatlabDeadlines deadlines_;
    decltype(&velmora_engine_set_deadline) setDeadline_ = nullptr;
    decltype(&velmora_engine_running) running_ = nullptr;
    std::unique_ptr<MatlabEngineThread> thread_;
    MatlabLibraryNames names_;
    plat::DynamicLibrary engineLibrary_, matrixLibrary_;
    EngineFunctions functions_;
    bool bindingTried_ = false;
    bool bindingResult_ = false;
    Engine* engine_ = nullptr;
    bool openPending_ = true;
};

// The process-wide module, made on first use; installing null makes a new
// default one. Returns the previous.
std::shared_ptr<MatlabEngine> matlabEngine();
std::shared_ptr<MatlabEngine> installMatlabEngine(std::shared_ptr<MatlabEngine> module);

// The process-wide module's binding result, engine and entry points.
bool MatlabLoaded();
Engine* GetMatlabEngine(plat::WindowHandle owner);
const EngineFunctions& Matlab();

// The box for an entry point that is missing.
void ReportMissingMatlabFunction(const std::string& name);
