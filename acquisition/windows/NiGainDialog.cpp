/*
 * Lets the user choose the gain and input type of a National Instruments board. The constructor
 * checks the buttons that match the caller's variables, setupWindow labels the gains and enables
 * those the board allows, and canClose writes the choice back. The dialog holds references to
 * those variables, so they must outlive it.
 */
#include "acquisition/windows/NiGainDialog.h"

#include "acquisition/NiBoardInfo.h"
#include "resources/BoardTemplates.h"

#include <cstdio>

namespace {

// The button ids run in step with NiGainCodes, so the order of the codes must match the template.
int GainButton(std::size_t index)
{
    return res::NiGainFirstButton + static_cast<int>(index);
}

} // namespace

NiGainDialog::NiGainDialog(plat::WindowHandle parent, std::int16_t& gainCode, std::int16_t& inputType, int board,
                           bool mx)
    : plat::Dialog(res::NiGainTemplate(), parent), gainCode_(gainCode), inputType_(inputType), board_(board), mx_(mx)
{
    // A code that matches no entry leaves its group unchecked; for the gain, canClose then refuses
    // until one is picked.
    for (int type = 0; type < res::NiInputTypes; ++type)
        setCheck(res::NiInputTypeFirstButton + type, type == inputType ? 1 : 0);
    for (std::size_t i = 0; i < NiGainCodes.size(); ++i)
        setCheck(GainButton(i), NiGainCodes[i] == gainCode ? 1 : 0);
}

// The range is 5 V over the gain: a gain value of 0.5 gives "+/- 10 V", and 100 gives 0.05 V,
// written "+/- 50 mV".
std::string NiGainDialog::GainLabel(std::int16_t gainCode)
{
    const double volts = 5.0 / NiGainValue(gainCode);
    char text[32];
    if (volts >= 1.0)
        std::snprintf(text, sizeof text, "+/- %g V", volts);
    else
        std::snprintf(text, sizeof text, "+/- %g mV", volts * 1000.0);
    return text;
}

void NiGainDialog::setupWindow()
{
    for (std::size_t i = 0; i < NiGainCodes.size(); ++i) {
        const std::int16_t code = NiGainCodes[i];
        enable(GainButton(i), mx_ ? NiMxGainAllowed(board_, code) : NiGainAllowed(board_, code));
        setText(GainButton(i), GainLabel(code));
    }
}

bool NiGainDialog::canClose()
{
    // Type 0 is the answer when no other button is checked. It is written before the gain is
    // looked for, so the caller's input type can change even when this returns false.
    inputType_ = 0;
    for (int type = 1; type < res::NiInputTypes; ++type)
        if (check(res::NiInputTypeFirstButton + type) == 1) {
            inputType_ = static_cast<std::int16_t>(type);
            break;
        }
    for (std::size_t i = 0; i < NiGainCodes.size(); ++i)
        if (check(GainButton(i)) == 1) {
            gainCode_ = NiGainCodes[i];
            return true;
        }
    return false;
}

int NiGain(plat::WindowHandle parent, std::int16_t& gainCode, std::int16_t& inputType, int board, bool mx)
{
    NiGainDialog dialog(parent, gainCode, inputType, board, mx);
    return dialog.execute();
}
