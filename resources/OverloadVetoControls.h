// The control ids of the "Seismic Veto" page (template Seismic), named once for
// the template and the page.
//
// Threads: constants.
#pragma once

enum OverloadVetoControl : int {
    IdcSeismicActive = 1094,
    IdcSeismicLevel = 1095,
    IdcSeismicTime = 1096,
    IdcSeismicAuto = 1101,
    IdcSeismicSigmas = 1103,
};
