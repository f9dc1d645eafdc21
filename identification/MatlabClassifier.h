// Click classification by a function the user writes in Matlab's language
// (identification scheme 2), driven through the Matlab engine: the function
// is called with the request "INIT" before a run and "ANAL" with the
// click's waveform "clickWave" for each click, and answers the click's type
// code in "clickType".
//
// A click whose request fails, or whose answer is missing, empty, NaN or
// infinite, is type 0: "clickType" is cleared before each request, so no
// answer of an earlier click can stand in for it.
//
// Each call waits at most the classifier's deadline (MatlabEngine.h). The
// user is told, once a run each, with Octave's own words and the function's
// path: of a function that fails to start (the box waits, as the run has
// not begun), of one that fails on a click, and of Matlab not answering in
// time or ending (these two never stop the click: the box is shown
// without waiting). Matlab lost during a run is started again once and the
// function readied again; lost a second time, or failing to start, it is
// asked nothing more in that run. Either way every click is stored, with
// type 0 where the function gave none.
//
// GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/engine/EngineApi.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class OldClick;

// The function's name, set by MatlabIdInit; the per-click command,
// "clickType = " + name + "('ANAL', clickWave)", set by the last successful
// MatlabIdInit and empty before it. Both live for the run.
extern std::string g_MatlabIdFunctionName;
extern std::string g_MatlabIdCommand;

// Readies the function of g_ClickIdSettings' matlabFunctionPath for a run
// (a new run for the failures told): false without a path, without an
// engine, or when Matlab fails to forget its older copy or to run its
// "INIT" request.
bool MatlabIdInit(plat::WindowHandle owner);
// The code of one click, 0 when it cannot be had (no successful
// MatlabIdInit, no engine, no waveform, a failed request, no usable
// answer); otherwise the answer's first element truncated toward zero and
// kept to its low 8 bits.
std::uint8_t MatlabClassifyClick(plat::WindowHandle owner, OldClick& click);

// The code of an answer as described above.
std::uint8_t ClickTypeCode(const mxArray* answer);

// Enters the file's folder (what chdir answers is not looked at) and sends
// "clear fun " + the function's name, so that Matlab reads the file
// afresh. Nothing for a file whose name cannot be a function's; otherwise
// the name and whether the clear ran.
struct MatlabFunction {
    std::string name;
    bool cleared = false;
};
std::optional<MatlabFunction> LoadMatlabFunction(Engine* engine, const std::filesystem::path& file);
