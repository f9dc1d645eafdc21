// NoiseDialog: the "Noise" page of the detection settings sheet (template
// NOISEDIALOG): background noise measurement and its period; saves block 0x2.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"

class NoiseDialog : public DetectionSheetPage {
public:
    NoiseDialog();
    void buttonClicked(int id) override;

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0x2; }
    void EnableControls() override;
};
