// SeismicDialog: the "Seismic Veto" page of the detection settings sheet
// (template "Seismic"): the overload veto; saves blocks 0x20002.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"

class SeismicDialog : public DetectionSheetPage {
public:
    SeismicDialog();
    void buttonClicked(int id) override;

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0x20002; }
    void EnableControls() override;
    void Applied() override;
};
