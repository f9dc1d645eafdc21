#include "identification/MatlabClassifier.h"

#include "identification/ClickIdSettings.h"
#include "identification/MatlabArray.h"
#include "identification/MatlabCommands.h"
#include "identification/MatlabEngine.h"

#include <cmath>

std::string g_MatlabIdFunctionName;
std::string g_MatlabIdCommand;

void EnterMatlabFunctionFolder(Engine* engine, const std::filesystem::path& file)
{
    if (file.has_parent_path())
        Matlab().engEvalString(engine, MatlabCall("chdir", file.parent_path().string()).c_str());
}

std::optional<MatlabFunction> LoadMatlabFunction(Engine* engine, const std::filesystem::path& file)
{
    EnterMatlabFunctionFolder(engine, file);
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
    const std::filesystem::path file = g_ClickIdSettings->matlabFunctionPath;
    g_MatlabIdFunctionName = MatlabFunctionName(file);
    const auto function = LoadMatlabFunction(engine, file);
    if (!function || !function->cleared ||
        Matlab().engEvalString(engine, (function->name + "('INIT')").c_str()) != 0)
        return false;
    g_MatlabIdCommand = "clickType = " + function->name + "('ANAL', clickWave)";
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
    if (g_MatlabIdCommand.empty())
        return 0;
    Engine* engine = GetMatlabEngine(owner);
    if (!engine)
        return 0;
    const EngineFunctions& mx = Matlab();
    const MatlabArray wave = MakeClickWave(click);
    if (!wave || mx.engPutVariable(engine, "clickWave", wave.get()) != 0)
        return 0;
    if (mx.engEvalString(engine, "clear clickType") != 0 || mx.engEvalString(engine, g_MatlabIdCommand.c_str()) != 0)
        return 0;
    const MatlabArray type(mx.engGetVariable(engine, "clickType"));
    return ClickTypeCode(type.get());
}
