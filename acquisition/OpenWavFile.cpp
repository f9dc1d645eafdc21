/*
 * Opens the WAV input file, checks its header and publishes the result through globals.
 * OpenWavFileQuietly does the work and returns the outcome; OpenWavFile adds the message box.
 * g_openWavFile owns the file and g_WavFile is a plain pointer to the same object, so the two
 * change together. File, header, name and format describe one input, which WavInputState saves and
 * restores as a set.
 */
#include "acquisition/OpenWavFile.h"

#include "acquisition/ShowMessageBox.h"
#include "acquisition/WavFormatCheck.h"
#include "model/BinaryFile.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/WavHeader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::shared_ptr<BinaryFile> g_openWavFile;

// The folder when it exists, else the nearest one above it that does: the
// file dialog would take a missing folder's last part (the click folder's
// "clicks") for the name of the file to open.
std::string ExistingFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path path = folder;
    // The error_code overload makes a path that cannot be examined count as no directory instead
    // of throwing. With /data/run/clicks missing and /data/run present, the result is /data/run.
    while (!path.empty() && !std::filesystem::is_directory(path, error)) {
        // A root is its own parent, so without this test a missing root would loop for ever.
        if (path == path.parent_path())
            return {};
        path = path.parent_path();
    }
    return path.string();
}

// The header reader's positioned reads over the file (only while opening).
class WavFileSource : public WavByteSource {
public:
    explicit WavFileSource(BinaryFile& file) : file_(file) {}
    std::uint64_t size() const override
    {
        // A negative size would turn into a huge unsigned length, so it counts as 0.
        const std::int64_t size = file_.size();
        return size > 0 ? static_cast<std::uint64_t>(size) : 0;
    }
    std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) const override
    {
        if (file_.seek(static_cast<std::int64_t>(offset)) < 0)
            return 0;
        return file_.read(buffer, count);
    }

private:
    BinaryFile& file_;
};

void CopyFormat(const WavHeader& header)
{
    // The lock keeps a reader that also takes it from seeing a half-changed format.
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputWaveFormat.formatTag = header.formatTag;
    g_InputWaveFormat.channels = header.channels;
    g_InputWaveFormat.samplesPerSec = header.samplesPerSec;
    g_InputWaveFormat.avgBytesPerSec = header.avgBytesPerSec;
    g_InputWaveFormat.blockAlign = header.blockAlign;
    g_InputWaveFormat.bitsPerSample = header.bitsPerSample;
}

} // namespace

WavFileOpening OpenWavFileQuietly()
{
    CloseWavFile();
    // Copied before the failure branch overwrites the global name, so the message still tells
    // which file was asked for.
    const std::string name = FixedText(g_WavInputName.name);

    WavFileOpening opening;
    auto file = std::make_unique<BinaryFile>();
    if (!file->open(name, BinaryFile::Mode::ReadOnly)) {
        opening.caption = "Error";
        opening.text = std::string("Can't open input file ") + name;
        opening.reason = "cannot be opened";
        g_WavInputName.Clear();
        std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", "File not open");
        return opening;
    }
    WavFileSource source(*file);
    WavHeaderFault fault = WavHeaderFault::None;
    opening.reason = ReadWavHeader(g_WavHeader, source, 0, fault) ? WavFormatRefusal(g_WavHeader, source)
                                                                   : WavHeaderFaultText(fault);
    // An empty reason is the sign of success. The header global was already handed to the reader,
    // so a refusal has to mark it invalid.
    if (!opening.reason.empty()) {
        g_WavHeader.valid = 0;
        opening.caption = "Wav File Error";
        opening.text = std::string("Invalid .Wav File format\n") + name + ": " + opening.reason;
        return opening;
    }
    CopyFormat(g_WavHeader);
    // Ownership moves to the global only after the checks, so a refused file is never published
    // and is destroyed on return.
    g_openWavFile = std::move(file);
    g_WavFile = g_openWavFile.get();
    opening.result = WavFileOpened;
    return opening;
}

int OpenWavFile()
{
    const WavFileOpening opening = OpenWavFileQuietly();
    ShowWavFileRefusal(opening);
    return opening.result;
}

void ShowWavFileRefusal(const WavFileOpening& opening)
{
    if (opening.result != WavFileOpened)
        ShowMessageBox(0, opening.text, opening.caption, 0);
}

std::string ShortWavFileText()
{
    if (!g_openWavFile || !g_WavHeader.valid)
        return {};
    const std::int64_t size = g_openWavFile->size();
    const std::uint64_t start = g_WavHeader.dataOffset;
    // Counts every byte after the data offset, or 0 when the file ends before it, so the unsigned
    // subtraction cannot wrap. Block align 4 at 44100 Hz is 176400 bytes per second: 882000 held
    // of 1764000 promised reads as 5.0 s and 10.0 s.
    const std::uint64_t held = size > 0 && static_cast<std::uint64_t>(size) > start ? size - start : 0;
    const std::uint64_t promised = g_WavHeader.dataSize;
    const double bytesPerSecond = static_cast<double>(g_WavHeader.blockAlign) * g_WavHeader.samplesPerSec;
    if (held >= promised || bytesPerSecond <= 0)
        return {};
    // One byte longer than the stored name, so a name that fills its whole array still ends in a
    // zero.
    char name[sizeof g_WavInputName.name + 1] = {};
    std::memcpy(name, g_WavInputName.name, sizeof g_WavInputName.name);
    char text[sizeof name + 200];
    std::snprintf(text, sizeof text,
                  "The WAV file %s ends after %.1f s of sound, though its header promises %.1f s: "
                  "the run ended at the file's end and the clicks found are kept",
                  name, static_cast<double>(held) / bytesPerSecond, static_cast<double>(promised) / bytesPerSecond);
    return text;
}

void CloseWavFile()
{
    g_WavFile = nullptr;
    g_openWavFile.reset();
}

WavInputState::WavInputState()
    : file_(g_openWavFile), header_(g_WavHeader), name_(g_WavInputName), format_(LockedCopy(g_InputWaveFormat))
{
}

void WavInputState::Restore() const
{
    g_openWavFile = file_;
    // The plain pointer is derived again from the restored owner, and is null when no file was
    // open.
    g_WavFile = file_.get();
    g_WavHeader = header_;
    g_WavInputName = name_;
    LockedStore(g_InputWaveFormat, format_);
}

plat::FileDialogRequest WavFileDialogRequest()
{
    plat::FileDialogRequest request;
    request.title = "Open";
    request.folder = ExistingFolder(g_OutputFolder);
    request.filter = "WAV files (*.wav)|*.wav|";
    request.defaultExtension = "WAV";
    return request;
}
