// FilterDialog: the "Filters" page (template "Filters") on an
// AnalysisParams block: the FFT band-stop filter of clicks and the rotation
// of their ends, with an explanation that a sheet may replace.
//
// Confirming saves both analysis blocks to the defaults file and, while a
// section is current, the local defaults file beside the click file. The
// section's record of the settings it was detected with is rewritten only
// when the page edited the detection copy: from the off-line sheet or a
// click type's filter the detection settings were not edited, and the
// section keeps what it was recorded with.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/AnalysisPages.h"

#include <optional>
#include <string>

class FilterDialog : public AnalysisPage {
public:
    FilterDialog(AnalysisParams& analysis, bool readOnly);

    // A text shown instead of the explanation.
    void SetText(std::string text) { text_ = std::move(text); }
    void setupWindow() override;

protected:
    PageInput Show() const override;
    PageResult Store(const PageInput& input) override;
    std::uint32_t SaveMask() const override { return BitOfflineAnalysisParams | BitDetectionAnalysisParams; }
    void Saved() override;

private:
    std::optional<std::string> text_;
};
