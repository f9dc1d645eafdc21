// ClickLengthDialog: the "Click Length" page of the detection settings
// sheet (template "ClickLength"): samples before and after the trigger and
// the longest click; saves block 0x2.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"

class ClickLengthDialog : public DetectionSheetPage {
public:
    ClickLengthDialog();

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return 0x2; }
};
