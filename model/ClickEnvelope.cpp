/*
 * Transforms both channels of a click, keeps only the non-negative frequencies and transforms
 * back, so that the magnitude of each complex sample is the envelope. The result lives in the
 * click's own buffer, and the next call for that click overwrites it.
 */
#include "model/ClickEnvelope.h"

#include "model/ChannelSpectra.h"
#include "model/Fft.h"
#include "model/FftBandStops.h"
#include "model/OldClick.h"

#include <algorithm>
#include <cmath>

const std::vector<std::int16_t>* GetEnvelope(OldClick& click, const AnalysisParams* settings)
{
    const std::int16_t* wave = click.GetWave();
    if (!wave)
        return nullptr;
    const int n = click.Header().Samples;
    int m = 0;
    const int length = click.FftLength(&m);
    const int half = length / 2;

    thread_local ChannelSpectra spectra;
    // Window type 0 is used whatever the settings say; they contribute only their band stops.
    spectra.Transform(wave, n, 0, m);

    const int frames = std::min(length, n);
    std::vector<std::int16_t>& envelope = click.EnvelopeBuffer();
    envelope.assign(static_cast<std::size_t>(2 * frames), 0);
    for (int c = 0; c < 2; ++c) {
        float* work = spectra.channel[static_cast<std::size_t>(c)].data();
        if (settings)
            ApplyBandStops(work, m, *settings);
        // Weights of the analytic signal: 1 at DC, 2 over the positive
        // frequencies, 0 over the negative ones.
        for (int k = 1; k < half; ++k) {
            work[2 * k] *= 2.0f;
            work[2 * k + 1] *= 2.0f;
        }
        // Float index 2 * half is bin half, so that bin is cleared along with the negative
        // frequencies.
        std::fill(work + 2 * half, work + 2 * length, 0.0f);
        InverseRealFft(work, m);
        for (int i = 0; i < frames; ++i) {
            const double magnitude = std::hypot(work[2 * i], work[2 * i + 1]);
            // The magnitude combines two parts and can exceed the 16-bit range: 40000.7 is stored
            // as 32767, and 812.9 as 812.
            envelope[static_cast<std::size_t>(2 * i + c)] =
                static_cast<std::int16_t>(std::min(std::trunc(magnitude), 32767.0));
        }
    }
    return &envelope;
}
