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
#include "model/SettingsBlocks.h"
#include "model/WavHeader.h"
#include "platform/core/Seams.h"

#include <memory>
#include <string>

class BinaryFile;

enum : int { WavFileOpened = 0, WavFileInvalid = 2 };

// What opening the WAV input file came to: WavFileOpened, or WavFileInvalid
// with the message box that tells the refusal (its text names the file and
// says why) and the reason alone.
struct WavFileOpening {
    int result = WavFileInvalid;
    std::string caption;
    std::string text;
    std::string reason;
};

// Closes any open WAV file, then opens the one named in WavInputName: on
// success its format goes into InputWaveFormat (result 0). A file that
// cannot be opened or is no 16-bit PCM WAV file gets its message box and
// leaves no WAV file open (result 2).
int OpenWavFile();
// The same without any message box, for a caller that tells the refusal
// itself (an unattended run must not wait on a box).
WavFileOpening OpenWavFileQuietly();
// Shows the refusal's message box; nothing for an opened file.
void ShowWavFileRefusal(const WavFileOpening& opening);
// Closes the WAV file, if any; g_WavFile becomes null.
void CloseWavFile();

// The WAV input as it is when this is made: its file (held open while this
// lives, whatever is opened or closed meanwhile), its name, its header and
// the input format. Restore puts all of it back, so that a dialog whose
// choices are cancelled leaves the input as it found it.
class WavInputState {
public:
    WavInputState();
    void Restore() const;

private:
    std::shared_ptr<BinaryFile> file_;
    WavHeader header_;
    WavInputName name_;
    InputWaveFormat format_;
};
// When the open WAV file holds less sound than its header's data size
// promises (a recording cut off), the text that tells so, naming the file;
// "" otherwise.
std::string ShortWavFileText();
// The Open dialog that chooses the input WAV file: WAV files only, first in
// the output folder (or the nearest folder above it while it does not exist
// yet), with no file name proposed.
plat::FileDialogRequest WavFileDialogRequest();
