/*
 * Measures a stored click again and hands the result to the click's setters if it needs storing.
 * Each measurement is left to a shared routine, and a click that offers nothing to measure keeps
 * its stored values. Of the three recalculations, RecalculateType is the one that calls
 * ReleaseReloadableBuffers itself.
 */
#include "model/ClickReanalysis.h"

#include "model/ClickDelay.h"
#include "model/ClickLevels.h"
#include "model/ClickTypeServices.h"
#include "model/FftBandStops.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>

bool RecalculateDelay(OldClick& click, const AnalysisParams* settings)
{
    const DelayMeasure measure = MeasureArrayDelay(click, settings ? settings : &g_OfflineAnalysisParams);
    if (!measure.measured)
        return false;
    const ClickHeader& header = click.Header();
    // Brings the fraction to the 127ths of DelayFraction, so that the comparison is made in stored
    // units: 0.5 gives 63.5 and becomes 63.
    const int fraction = static_cast<int>(std::clamp(std::trunc(measure.fraction * 127.0), -127.0, 127.0));
    if (measure.delay == header.Delay && fraction == header.DelayFraction)
        return false;
    double correlation = measure.correlation;
    click.SetDelay(measure.delay, measure.fraction, correlation);
    return true;
}

bool RecalculateAmplitude(OldClick& click, const AnalysisParams* settings)
{
    const AnalysisParams& params = settings ? *settings : g_OfflineAnalysisParams;
    // A band that leaves nothing at the rate (the level would be that of
    // the top bin, which the band does not hold) or no waveform measures
    // nothing.
    if (BandLeavesNothing(params, g_InputWaveFormat.samplesPerSec))
        return false;
    const float level = BandLevel(click, &params);
    if (level == 0.0f)
        return false;
    // A nonzero database status has the same level stored again, so a result of true does not
    // prove that the level changed.
    if (level == click.Header().FilteredAmplitude && click.DbStatus() == 0)
        return false;
    click.SetAmplitude(level);
    return true;
}

std::uint8_t RecalculateType(OldClick& click)
{
    if (click.IsNotAClick())
        return click.Header().Type;
    const std::uint8_t type = ClassifyClick(click);
    if (type != click.Header().Type)
        click.SetType(type);
    ReleaseReloadableBuffers(click);
    return type;
}

void ReleaseReloadableBuffers(OldClick& click)
{
    // An offset alone is not enough: the samples can be read back only while the click file is
    // open.
    if (click.FileOffset() != 0 && g_ClickFile) {
        click.FreeBuffers();
        return;
    }
    click.FreeFfts();
    click.FreePowerSpectrum();
    click.FreeFilteredWave();
    click.EnvelopeBuffer() = {};
}
