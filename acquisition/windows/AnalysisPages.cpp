/*
 * Adds a read-only mode to sheet pages that edit an AnalysisParams block chosen by the caller.
 * When readOnly_ is set, canLeave() and apply() succeed without reaching the base class, so its
 * validation and saving are skipped. EnableControls() then disables the edits and check boxes.
 */
#include "acquisition/windows/AnalysisPages.h"

#include "acquisition/windows/FftPage.h"
#include "acquisition/windows/FilterPage.h"
#include "acquisition/windows/PageValidationControls.h"
#include "model/SettingsLock.h"

// The block is kept by reference and must outlive the page.
AnalysisPage::AnalysisPage(const plat::DialogTemplate& dialogTemplate, const std::string& title,
                           std::span<const std::pair<int, int>> limits, AnalysisParams& analysis, bool readOnly)
    : DetectionSheetPage(dialogTemplate, title, limits), analysis_(analysis), readOnly_(readOnly)
{
}

bool AnalysisPage::canLeave() { return readOnly_ || DetectionSheetPage::canLeave(); }

bool AnalysisPage::apply() { return readOnly_ || DetectionSheetPage::apply(); }

void AnalysisPage::EnableControls()
{
    if (!readOnly_)
        return;
    // setupWindow() fills shown_ before it calls this, so the ids are those of the fields on
    // display.
    for (const auto& [id, field] : shown_.edits)
        enable(id, false);
    for (const auto& [id, state] : shown_.checks)
        enable(id, false);
}

void AnalysisPage::StoreBlock(const AnalysisParams& checked) { LockedStore(analysis_, checked); }

std::vector<std::unique_ptr<plat::PropertyPage>> MakeAnalysisPages(AnalysisParams& analysis, bool readOnly)
{
    std::vector<std::unique_ptr<plat::PropertyPage>> pages;
    pages.push_back(std::make_unique<FilterDialog>(analysis, readOnly));
    pages.push_back(std::make_unique<FFTDialog>(analysis, readOnly));
    return pages;
}
