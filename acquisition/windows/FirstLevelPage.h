// FirstLevelDialog: the "First Level" page of the detection settings sheet
// (template FIRSTLEVEL): smoother constants, fixed thresholds, separation,
// raw data and automatic thresholds; saves blocks 0x20022.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"

class FirstLevelDialog : public DetectionSheetPage {
public:
    FirstLevelDialog();
    void setupWindow() override;
    void buttonClicked(int id) override;
    void help() override;

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0x20022; }
    void EnableControls() override;
    void Applied() override;

private:
    void EnChangeOnThreshold();
};
