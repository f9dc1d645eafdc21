// FFTDialog: the "FFT" page (template "FFTStuff") on an AnalysisParams
// block: the FFT length and the window function of every click spectrum.
// Confirming saves the block to the defaults file by its own bit (0x8 for
// the detection copy, else 0x4).
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/AnalysisPages.h"

class FFTDialog : public AnalysisPage {
public:
    FFTDialog(AnalysisParams& analysis, bool readOnly);

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override;
};
