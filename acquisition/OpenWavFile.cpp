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

std::unique_ptr<BinaryFile> g_openWavFile;

// The folder when it exists, else the nearest one above it that does: the
// file dialog would take a missing folder's last part (the click folder's
// "clicks") for the name of the file to open.
std::string ExistingFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path path = folder;
    while (!path.empty() && !std::filesystem::is_directory(path, error)) {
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
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputWaveFormat.formatTag = header.formatTag;
    g_InputWaveFormat.channels = header.channels;
    g_InputWaveFormat.samplesPerSec = header.samplesPerSec;
    g_InputWaveFormat.avgBytesPerSec = header.avgBytesPerSec;
    g_InputWaveFormat.blockAlign = header.blockAlign;
    g_InputWaveFormat.bitsPerSample = header.bitsPerSample;
}

} // namespace

int OpenWavFile()
{
    CloseWavFile();
    const std::string name = FixedText(g_WavInputName.name);

    auto file = std::make_unique<BinaryFile>();
    if (!file->open(name, BinaryFile::Mode::ReadOnly)) {
        ShowMessageBox(0, std::string("Can't open input file ") + name, "Error", 0);
        g_WavInputName.Clear();
        std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", "File not open");
        return WavFileInvalid;
    }
    WavFileSource source(*file);
    if (!ReadWavHeader(g_WavHeader, source, 0) || !IsPcm16Header(g_WavHeader) || !HasPcmSubFormat(g_WavHeader, source)) {
        g_WavHeader.valid = 0;
        ShowMessageBox(0, "Invalid .Wav File format", "Wav File Error", 0);
        return WavFileInvalid;
    }
    CopyFormat(g_WavHeader);
    g_openWavFile = std::move(file);
    g_WavFile = g_openWavFile.get();
    return WavFileOpened;
}

void CloseWavFile()
{
    g_WavFile = nullptr;
    g_openWavFile.reset();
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
