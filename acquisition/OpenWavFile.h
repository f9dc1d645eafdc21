// Opening and closing the WAV input file (g_WavFile with its header
// g_WavHeader), as the click-file life cycle does it for WAV input. The MDI
// client's own OpenWavFile and CloseWavFile call these and then refresh the
// caption and the tool bar's input-device text.
//
// Only 16-bit integer PCM (plain, or WAVE_FORMAT_EXTENSIBLE with the PCM
// sub-format) is taken: the WAV inputs read every sample as 16 bits, so any
// other file would become noise.
//
// Threads: the GUI thread, while no WAV input runs.
#pragma once
#include "platform/core/Seams.h"

enum : int { WavFileOpened = 0, WavFileInvalid = 2 };

// Closes any open WAV file, then opens the one named in WavInputName: on
// success its format goes into InputWaveFormat (result 0). A file that
// cannot be opened or is no 16-bit PCM WAV file gets its message box and
// leaves no WAV file open (result 2).
int OpenWavFile();
// Closes the WAV file, if any; g_WavFile becomes null.
void CloseWavFile();
// The Open dialog that chooses the input WAV file: WAV files only, first in
// the output folder (or the nearest folder above it while it does not exist
// yet), with no file name proposed.
plat::FileDialogRequest WavFileDialogRequest();
