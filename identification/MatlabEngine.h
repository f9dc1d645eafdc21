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
// says "Matlab Engine Failure" once; every later request then gets none.
//
// The process holds one module (matlabEngine()); tests install fresh ones.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/engine/EngineFunctions.h"

#include <memory>
#include <string>

struct MatlabLibraryNames {
    std::string engine = "libeng.dll";
    std::string matrix = "libmx.dll";
};

class MatlabEngine {
public:
    explicit MatlabEngine(MatlabLibraryNames names = {});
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

    // The bound entry points; null until found.
    const EngineFunctions& Functions() const { return functions_; }

private:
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
