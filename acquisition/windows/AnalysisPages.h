// The "Filters" and "FFT" pages on one AnalysisParams block, as the three
// sheets that edit such a block show them: the detection settings sheet
// (the detection copy, read-only while the file is locked), "Offline
// Filtering and FFT's" (the off-line copy) and "Species Specific Filtering"
// (a click type's own filter, the Filters page alone).
//
// A page writes the block whenever it is left with good values; a
// read-only page shows the block with every control disabled and neither
// checks, writes nor saves anything.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DetectionSheetPage.h"
#include "model/SettingsBlocks.h"

#include <memory>
#include <vector>

class AnalysisPage : public DetectionSheetPage {
public:
    AnalysisPage(const plat::DialogTemplate& dialogTemplate, const std::string& title,
                 std::span<const std::pair<int, int>> limits, AnalysisParams& analysis, bool readOnly);

    bool canLeave() override;
    bool apply() override;
    AnalysisParams& Block() const { return analysis_; }
    bool ReadOnly() const { return readOnly_; }
    // Whether the block is the detection copy (block 0x8).
    bool EditsDetectionCopy() const { return &analysis_ == &g_DetectionAnalysisParams; }

protected:
    void EnableControls() override;
    // Writes a checked block into the one the page edits.
    void StoreBlock(const AnalysisParams& checked);

private:
    AnalysisParams& analysis_;
    bool readOnly_;
};

// The Filters page, then the FFT page, on the block: what the detection
// settings sheet gets through SetAnalysisPagesFactory.
std::vector<std::unique_ptr<plat::PropertyPage>> MakeAnalysisPages(AnalysisParams& analysis, bool readOnly);
