// The control ids of the "Click Type Definition" form (template
// TBasicClickType), named once for the template and the form.
//
// Threads: constants.
#pragma once

enum ClickTypeControl : int {
    IdcSpeciesName = 301, IdcSymbolImage, IdcChangeSymbol, IdcCode, IdcColour,
    IdcUseEnergy = 310, IdcTestFreq1, IdcTestFreq2, IdcTestEng1, IdcTestEng2, IdcExclFreq1, IdcExclFreq2,
    IdcExclEng1, IdcExclEng2, IdcExclFreq2_1, IdcExclFreq2_2, IdcExclEng2_1, IdcExclEng2_2,
    IdcEnergyDifference, IdcEnergyDifference2, IdcUseLength, IdcPlotEnergy,
    IdcUsePeakFrequency = 330, IdcUsePeakWidth, IdcFreqSearch0, IdcFreqSearch1, IdcFreqSel0, IdcFreqSel1,
    IdcWidthThreshold, IdcPeakWidth0, IdcPeakWidth1, IdcSpectrumSmooth, IdcPlotPeakFreq,
    IdcUseClickLength = 345, IdcLengthThreshold, IdcClickLength0, IdcClickLength1, IdcEnvelopeSmooth, IdcPlotLength,
    IdcUseMeanFrequency = 355, IdcMeanSum0, IdcMeanSum1, IdcMeanSelect0, IdcMeanSelect1, IdcPlotMeanFrequency,
    IdcUseZeroCrossings = 365, IdcMinZeroCrossings, IdcMaxZeroCrossings, IdcMinZcSweep, IdcMaxZcSweep, IdcPlotZc,
    IdcSpeciesFilter = 375,
};
