// The form "Database Data Calibration": how much of the stored data the
// calibration update rewrites after the hydrophone settings changed: the
// current section (1), all sections of the file (2) or all click files of
// the folder (3). OK keeps the choice for the run in g_CalibrationUpdateScope;
// Cancel keeps the one before.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/CalibrationUpdateControls.h"

#include <cstdint>

class TCalibrationUpdate : public plat::Dialog {
public:
    explicit TCalibrationUpdate(plat::WindowHandle owner);

    void setupWindow() override { FormShow(); }
    bool canClose() override;

    void FormShow();
    // 1, 2 or 3 for the checked button (3 when neither of the first two is).
    std::uint32_t ReadChoice() const;

    using enum res::calibration_update::Control;
};
