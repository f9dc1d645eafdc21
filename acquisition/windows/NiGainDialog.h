// The dialog "National Instruments Gain" (template "NIGAIN") for the NI
// board chosen in the input device dialog: the input type (differential,
// referenced or non-referenced single ended) and one of eight gains, each
// labelled with the range it gives and enabled only when the board takes
// it. OK writes the input type into the caller's variable at once, then the
// first checked gain's code; with no gain checked the dialog stays open.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"

#include <cstdint>

class NiGainDialog : public plat::Dialog {
public:
    // Checks the caller's input type and gain code; mx: the board is NI-DAQmx device "Dev<board>".
    NiGainDialog(plat::WindowHandle parent, std::int16_t& gainCode, std::int16_t& inputType, int board, bool mx);

    // Labels the gain buttons and enables those the board takes.
    void setupWindow() override;
    bool canClose() override;

    // The label of a gain's button: 5 V over the gain, in V from 1 V up, else in mV.
    static std::string GainLabel(std::int16_t gainCode);

private:
    std::int16_t& gainCode_;
    std::int16_t& inputType_;
    int board_;
    bool mx_;
};

// Runs the dialog modally; IDOK when a gain was chosen.
int NiGain(plat::WindowHandle parent, std::int16_t& gainCode, std::int16_t& inputType, int board, bool mx);
