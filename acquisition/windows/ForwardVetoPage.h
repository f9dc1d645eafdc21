// VetoDialog: the "Forward Veto" page of the detection settings sheet
// (template "TrigVetos"): what the bearing veto does and its angle; saves
// block 0x2.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"

class VetoDialog : public DetectionSheetPage {
public:
    VetoDialog();

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0x2; }
};
