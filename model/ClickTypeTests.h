// The tests by which an energy-band click type recognises its clicks, and
// the check of one click against them. Frequencies are in Hz, levels in
// dB re 1 uPa, lengths in ms; every range is inclusive. cutSelection says
// which tests are made (a type with none accepts every click).
//
// A plain value type; MatchesClickType belongs to the GUI thread.
#pragma once
#include <cstdint>

class OldClick;

// Bits of cutSelection.
enum ClickTypeTest : std::int32_t {
    TestEnergyBands = 1,
    TestPeakFrequency = 2,
    TestPeakWidth = 4,
    TestMeanFrequency = 8,
    TestClickLength = 16,
    TestZeroCrossings = 32,
};

struct ClickTypeTests {
    double testF1 = 0, testF2 = 0;                 // test band
    double ctrlF1 = 0, ctrlF2 = 0;                 // control band 1
    double ctrlF2_1 = 0, ctrlF2_2 = 0;             // control band 2, used when both are above 0
    double testE1 = 0, testE2 = 0;                 // accepted test band energy
    double ctrlE1 = 0, ctrlE2 = 0;                 // accepted control band 1 energy
    double ctrlE2_1 = 0, ctrlE2_2 = 0;             // accepted control band 2 energy
    double EnergyDiff = 0;                         // least test minus control band 1 energy
    double EnergyDiff2 = 0;                        // least test minus control band 2 energy
    std::uint8_t useLength = 1;                    // spectra over the measured click length only
    double PeakFrequencySearch0 = 0, PeakFrequencySearch1 = 0;
    double PeakFrequencyRange0 = 0, PeakFrequencyRange1 = 0;
    double PeakWidth0 = 0, PeakWidth1 = 0;
    double WidthThresholdDB = -6.0;
    std::int32_t lengthSpectrumSmooth = 5;         // bins
    double ClickLength0 = 0, ClickLength1 = 0;     // ms
    double LengthThresholdDB = -6.0;
    std::int32_t lengthEnvelopeSmooth = 5;         // samples
    double meanFrequencySearch0 = 0, meanFrequencySearch1 = 0;
    double meanFrequencyRange0 = 0, meanFrequencyRange1 = 0;
    std::int32_t nZeroCrossings0 = 0, nZeroCrossings1 = 0;
    double zeroCrossingSweep0 = 0, zeroCrossingSweep1 = 0;   // kHz per ms
    std::int32_t cutSelection = TestEnergyBands | TestPeakFrequency | TestPeakWidth | TestClickLength;

    bool operator==(const ClickTypeTests&) const = default;
};

// True when the click passes every test the type selects, made in this
// order (the first failure rejects): energy bands, peak frequency and width,
// mean frequency, click length, zero crossings. A click without a waveform
// (no spectrum) is rejected.
bool MatchesClickType(OldClick& click, const ClickTypeTests& type);
// True when a band of the energy test reaches above half the sample rate
// (the test then fails).
bool BandsAboveNyquist(const ClickTypeTests& type, double sampleRate);
