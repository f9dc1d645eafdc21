/*
 * Shows the click filter's frequencies in Hz and stores them scaled for the sample rate. Store
 * works on a copy of the block, so a refused field leaves the block unchanged.
 */
#include "acquisition/windows/FilterPage.h"

#include "acquisition/windows/FilterPageFields.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsLock.h"
#include "resources/DetectionSettingsTemplates.h"

FilterDialog::FilterDialog(AnalysisParams& analysis, bool readOnly)
    : AnalysisPage(res::FiltersTemplate(), "Filters", kFilterLimits, analysis, readOnly)
{
}

void FilterDialog::setupWindow()
{
    DetectionSheetPage::setupWindow();
    if (text_)
        setText(IdcFilterText, *text_);
}

PageInput FilterDialog::Show() const { return ShowFilters(Block(), SampleRateScale()); }

PageResult FilterDialog::Store(const PageInput& input)
{
    // The rate is copied once and its scale derived from that copy, so limit and scale belong
    // together even if the format changes meanwhile.
    const std::int64_t rate = LockedCopy(g_InputWaveFormat).samplesPerSec;
    AnalysisParams work = Block();
    if (PageResult refusal = ReadFilters(input, {rate, SampleRateScale(rate)}, work))
        return refusal;
    StoreBlock(work);
    return std::nullopt;
}

void FilterDialog::Saved() { SaveSectionSettings(Owner(), EditsDetectionCopy() ? BitDetectionAnalysisParams : 0u); }
