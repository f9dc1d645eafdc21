// SecondLevelDialog: the "Second Level" page of the detection settings
// sheet (template "SecondLevel"): narrow-band rejection and the click-energy
// test; saves blocks 0x80002.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"

class SecondLevelDialog : public DetectionSheetPage {
public:
    SecondLevelDialog();
    void buttonClicked(int id) override;

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0x80002; }
    void EnableControls() override;
    void Applied() override;
};
