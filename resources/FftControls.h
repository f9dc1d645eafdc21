// The control ids of the "FFT" page (template FFTStuff), named once for the
// template and the page.
//
// Threads: constants.
#pragma once

enum FftControl : int {
    IdcFftLength = 1136,
    IdcWindowFirst = 1140,   // "Rectangular"; the five others follow in window order
    IdcWindowLast = 1145,    // "Blackman-Harris"
};
