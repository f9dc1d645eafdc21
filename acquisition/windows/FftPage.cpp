/*
 * Links the FFT fields to an analysis block: Show formats the block, and Store reads into a copy
 * that replaces it only when the input is accepted, so a refusal changes nothing.
 */
#include "acquisition/windows/FftPage.h"

#include "acquisition/windows/FftPageFields.h"
#include "resources/DetectionSettingsTemplates.h"

FFTDialog::FFTDialog(AnalysisParams& analysis, bool readOnly)
    : AnalysisPage(res::FftTemplate(), "FFT", kFftLimits, analysis, readOnly)
{
}

PageInput FFTDialog::Show() const { return ShowFft(Block()); }

PageResult FFTDialog::Store(const PageInput& input)
{
    AnalysisParams work = Block();
    if (PageResult refusal = ReadFft(input, work))
        return refusal;
    StoreBlock(work);
    return std::nullopt;
}

std::uint32_t FFTDialog::SaveMask() const
{
    return EditsDetectionCopy() ? BitDetectionAnalysisParams : BitOfflineAnalysisParams;
}
