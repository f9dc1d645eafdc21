// The control ids of the "Hydrophone" page (template Hydrophone), named once
// for the template and the page.
//
// Threads: constants.
#pragma once

enum HydrophoneControl : int {
    IdcSeparation = 1135,
    IdcInvertChannel2 = 1146,
    IdcEnvelopeBearing = 1147,
    IdcSensitivity = 1137,
    IdcAdcRange = 1138,
};
