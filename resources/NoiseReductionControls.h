// The control ids of the "Noise reduction" dialog (template Method), named once
// for the template and the dialog: an Off/On pair of radio buttons per
// operation, and Help.
//
// Threads: constants.
#pragma once

enum NoiseReductionControl : int {
    IdcTriggeringOff = 1020,
    IdcTriggeringOn = 1021,
    IdcIdentificationOff = 1031,
    IdcIdentificationOn = 1030,
    IdcBearingsOff = 1033,
    IdcBearingsOn = 1032,
    IdcPlaybackOff = 1029,
    IdcPlaybackOn = 1028,
    IdcNoiseReductionHelp = 1215,
};
