// HydrophoneDialog: the "Hydrophone" page of the detection settings sheet
// (template "Hydrophone") on a given AnalysisParams block: separation,
// polarity, envelope bearings and calibration. Confirming saves blocks 0xE
// to the defaults file, 0xA into the current section and the local
// defaults file beside the click file.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"
#include "model/SettingsBlocks.h"

class HydrophoneDialog : public DetectionSheetPage {
public:
    explicit HydrophoneDialog(AnalysisParams& analysis);

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0xE; }
    void Saved() override;

private:
    AnalysisParams& analysis_;
};
