#include "identification/MatlabClassifier.h"

#include "session/ClickIdSettings.h"
#include "identification/MatlabArray.h"
#include "identification/MatlabCommands.h"
#include "identification/MatlabEngine.h"
#include "platform/core/Seams.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

std::string g_MatlabIdFunctionName;
std::string g_MatlabIdCommand;

namespace {

constexpr const char* kFailureCaption = "Matlab Classifier Failure";

// The failures the user is told of, each once a run.
enum class Failure { Start, Click, Lost, Count };

// The classifier's state for the run that the last MatlabIdInit began.
struct ClassifierRun {
    bool off = false;         // clicks get type 0 without asking Matlab
    bool restarted = false;   // Matlab has been started again once
    std::array<bool, static_cast<std::size_t>(Failure::Count)> told{};
};
ClassifierRun g_run;

// While it lives the engine's calls wait at most the classifier's
// deadline, and what Octave writes is kept for the messages.
class ClassifierCalls {
public:
    explicit ClassifierCalls(Engine* engine) : engine_(engine)
    {
        matlabEngine()->SetCallDeadline(engine_, matlabEngine()->Deadlines().classifier);
        Matlab().engOutputBuffer(engine_, output_.data(), static_cast<int>(output_.size()));
    }
    ~ClassifierCalls()
    {
        Matlab().engOutputBuffer(engine_, nullptr, 0);
        matlabEngine()->SetCallDeadline(engine_, matlabEngine()->Deadlines().other);
    }
    ClassifierCalls(const ClassifierCalls&) = delete;
    ClassifierCalls& operator=(const ClassifierCalls&) = delete;

    // What Octave wrote for the last call, without blank lines around it.
    std::string Output() const
    {
        const std::string text = output_.data();
        const std::size_t first = text.find_first_not_of(" \r\n");
        if (first == std::string::npos)
            return "(Octave wrote nothing)";
        return text.substr(first, text.find_last_not_of(" \r\n") - first + 1);
    }

private:
    Engine* engine_;
    std::array<char, 2048> output_{};
};

// Tells the user once a run. Before a run the box waits for the user; in
// the middle of a click it must not, so that the click is stored first.
void Tell(Failure failure, const std::string& text, plat::WindowHandle owner, bool duringRun)
{
    bool& told = g_run.told[static_cast<std::size_t>(failure)];
    if (std::exchange(told, true))
        return;
    if (duringRun)
        matlabEngine()->Tell(text, kFailureCaption);
    else
        plat::messageBox(owner, text, kFailureCaption, plat::MB_OK);
}

std::string FunctionPath()
{
    return g_ClickIdSettings ? g_ClickIdSettings->matlabFunctionPath : std::string();
}

std::string Seconds(std::chrono::milliseconds time)
{
    const double seconds = static_cast<double>(time.count()) / 1000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// Why Matlab serves no more: the call outlasted the deadline, or Octave ended.
std::string LostReason(std::chrono::steady_clock::duration taken)
{
    const std::chrono::milliseconds deadline = matlabEngine()->Deadlines().classifier;
    return taken >= deadline ? "did not answer within " + Seconds(deadline) : "ended Matlab";
}

// Readies the function in the engine: its folder, its file read afresh and
// its "INIT" request; the user is told why it failed.
bool StartFunction(Engine* engine, plat::WindowHandle owner, bool duringRun)
{
    const std::filesystem::path file = FunctionPath();
    ClassifierCalls calls(engine);
    const auto start = std::chrono::steady_clock::now();
    const auto function = LoadMatlabFunction(engine, file);
    if (!function) {
        Tell(Failure::Start,
             file.string() + " cannot be called: the name of a Matlab function begins with a letter and holds only "
                             "letters, digits and '_'.\n\nThe clicks of this run are stored with type 0.",
             owner, duringRun);
        return false;
    }
    if (function->cleared && Matlab().engEvalString(engine, (function->name + "('INIT')").c_str()) == 0)
        return true;
    const std::string why = matlabEngine()->EngineRunning(engine)
                                ? "failed to start (its 'INIT' request):\n" + calls.Output()
                                : LostReason(std::chrono::steady_clock::now() - start) + " at its 'INIT' request";
    Tell(Failure::Start, file.string() + " " + why + "\n\nThe clicks of this run are stored with type 0.", owner,
         duringRun);
    return false;
}

// Matlab did not answer a click in time, or ended: it is started again
// once a run, the function readied again, and the classifier goes on.
void RestartAfterLoss(plat::WindowHandle owner, std::chrono::steady_clock::duration taken)
{
    const std::string lost = FunctionPath() + " " + LostReason(taken) + " (Octave program " +
                             matlabEngine()->OctaveProgramPath() + ").\n\n";
    if (std::exchange(g_run.restarted, true)) {
        g_run.off = true;
        Tell(Failure::Lost, lost + "Every later click of this run is stored with type 0.", owner, true);
        return;
    }
    Engine* fresh = matlabEngine()->ReopenMatlabEngine(owner);
    if (!fresh || !StartFunction(fresh, owner, true)) {
        g_run.off = true;
        Tell(Failure::Lost, lost + "Matlab could not be started again: the click and every later click of this run "
                                   "are stored with type 0.",
             owner, true);
        return;
    }
    Tell(Failure::Lost, lost + "Matlab was ended and started again, and the click was stored with type 0. Should "
                               "this happen again, every later click of this run is stored with type 0.",
         owner, true);
}

} // namespace

std::optional<MatlabFunction> LoadMatlabFunction(Engine* engine, const std::filesystem::path& file)
{
    if (file.has_parent_path())
        Matlab().engEvalString(engine, MatlabCall("chdir", file.parent_path().string()).c_str());
    MatlabFunction function{MatlabFunctionName(file)};
    if (!IsMatlabFunctionName(function.name))
        return std::nullopt;
    function.cleared = Matlab().engEvalString(engine, ("clear fun " + function.name).c_str()) == 0;
    return function;
}

bool MatlabIdInit(plat::WindowHandle owner)
{
    if (!g_ClickIdSettings || g_ClickIdSettings->matlabFunctionPath.empty())
        return false;
    Engine* engine = GetMatlabEngine(owner);
    if (!engine)
        return false;
    g_run = {};
    g_MatlabIdFunctionName = MatlabFunctionName(g_ClickIdSettings->matlabFunctionPath);
    if (!StartFunction(engine, owner, false)) {
        g_run.off = true;
        // An engine lost at the start is started again for the other features.
        if (!matlabEngine()->EngineRunning(engine))
            matlabEngine()->ReopenMatlabEngine(owner);
        return false;
    }
    g_MatlabIdCommand = "clickType = " + g_MatlabIdFunctionName + "('ANAL', clickWave)";
    return true;
}

std::uint8_t ClickTypeCode(const mxArray* answer)
{
    const EngineFunctions& mx = Matlab();
    const double* values = mx.mxGetPr(answer);
    if (!values || mx.mxGetNumberOfElements(answer) == 0 || !std::isfinite(values[0]))
        return 0;
    // The low 8 bits of the integer, worked out on the double so that no
    // value is too large for it.
    double code = std::fmod(std::trunc(values[0]), 256.0);
    if (code < 0)
        code += 256.0;
    return static_cast<std::uint8_t>(code);
}

std::uint8_t MatlabClassifyClick(plat::WindowHandle owner, OldClick& click)
{
    if (g_MatlabIdCommand.empty() || g_run.off)
        return 0;
    Engine* engine = GetMatlabEngine(owner);
    if (!engine)
        return 0;
    const EngineFunctions& mx = Matlab();
    const MatlabArray wave = MakeClickWave(click);
    if (!wave)
        return 0;
    std::string failure;
    const auto start = std::chrono::steady_clock::now();
    {
        ClassifierCalls calls(engine);
        if (mx.engPutVariable(engine, "clickWave", wave.get()) == 0 && mx.engEvalString(engine, "clear clickType") == 0 &&
            mx.engEvalString(engine, g_MatlabIdCommand.c_str()) == 0) {
            const MatlabArray type(mx.engGetVariable(engine, "clickType"));
            return ClickTypeCode(type.get());
        }
        failure = calls.Output();
    }
    if (!matlabEngine()->EngineRunning(engine)) {
        RestartAfterLoss(owner, std::chrono::steady_clock::now() - start);
        return 0;
    }
    Tell(Failure::Click,
         FunctionPath() + " failed on a click:\n" + failure +
             "\n\nThe click was stored with type 0, as is every click it fails on in this run.",
         owner, true);
    return 0;
}
