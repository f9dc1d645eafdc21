// The control ids of the "Noise Measurement" page (template NOISEDIALOG), named
// once for the template and the page.
//
// Threads: constants.
#pragma once

enum NoiseControl : int {
    IdcMeasureNoise = 1034,
    IdcNoiseInterval = 1035,
};
