// Which sections the cartwheels output covers, and the dialog "Cartwheels
// Output Options..." (template "CARTWHEELS") that chooses them: every click
// file of the folder, every section of the file, the current section, or
// sections first to last of the file. The choice is kept for the next
// output.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/CartwheelsControls.h"

#include <cstdint>

struct CartwheelRange {
    std::uint32_t mode = 1;   // 0 folder, 1 all sections, 2 this section, 3 selected sections
    std::int32_t first = -1;  // 1-based section numbers; -1 none
    std::int32_t last = -1;
};

// The range kept between outputs (all sections of the file at start).
CartwheelRange& CurrentCartwheelRange();

class CWheel : public plat::Dialog {
public:
    // Shows the range; OK writes the choice back into it.
    CWheel(plat::WindowHandle owner, CartwheelRange& range);

    void setupWindow() override;
    // Validates the choice and stores it; false (after saying why) keeps the
    // dialog open.
    bool canClose() override;
    void CmHelp();

    // The dialog's controls.
    using enum res::cartwheels::Control;

private:
    CartwheelRange& range_;
};
