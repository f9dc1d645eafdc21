// The scale of the first-level trigger's histograms of positive trigger
// values: on the amplitude scale from 1 to full scale with five log bins per
// octave, on the power scale from 0.01 to 10000 with one bin per dB.
//
// Threads: any (pure functions).
#pragma once
#include <memory>

class Histo;

struct TriggerHistoScale {
    float low;
    float high;
    int bins;
    bool log;
};

// bits: bits per sample; power: the "Use true dB levels" scale.
TriggerHistoScale TriggerHistoScaleFor(bool power, int bits);
float TriggerHistoHigh(bool power, int bits);
int TriggerHistoBins(bool power, int bits);
bool TriggerHistoLog(bool power);
std::unique_ptr<Histo> MakeTriggerHisto(bool power, int bits);
