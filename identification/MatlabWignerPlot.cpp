/*
 * Sends one click and its sample rate to Matlab and has vcWigner draw them; the order counts, as
 * both variables must be there and the folder entered before the call that needs them.
 */
#include "identification/MatlabWignerPlot.h"

#include "identification/MatlabArray.h"
#include "identification/MatlabCommands.h"
#include "identification/MatlabEngine.h"
#include "identification/VcWigner.h"
#include "model/SettingsBlocks.h"

bool MatlabWignerPlot(plat::WindowHandle owner, OldClick& click)
{
    Engine* engine = GetMatlabEngine(owner);
    if (!engine)
        return false;
    const EngineFunctions& mx = Matlab();
    const MatlabArray wave = MakeClickWave(click);
    if (!wave)
        return false;
    mx.engPutVariable(engine, "clickWave", wave.get());
    const MatlabArray rate(mx.mxCreateDoubleScalar(g_InputWaveFormat.samplesPerSec));
    mx.engPutVariable(engine, "sr", rate.get());
    // MatlabCall quotes the folder, so a path with blanks stays one argument.
    mx.engEvalString(engine, MatlabCall("cd", VcWignerFolder().string()).c_str());
    mx.engEvalString(engine, "vcWigner(clickWave, sr)");
    return true;
}
