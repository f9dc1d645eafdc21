#include "model/ClickFileConvert.h"

#include "model/ClickFileScanReader.h"
#include "model/ClickFileStream.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Versions before this one have the old record layouts and are converted.
constexpr int kFirstVersionReadAsItIs = 3;

plat::BoxMessage FileOpenError(const std::string& text)
{
    return {text, "File Open", plat::MB_OK | plat::MB_ICONERROR};
}

// A new empty file beside the target, named clkXXXXXX; empty path on failure.
fs::path MakeTempFile(const fs::path& target)
{
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / "clkXXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return pattern;
}

// Gathers the new file's bytes and writes them in large pieces.
class Output {
public:
    explicit Output(ClickFileStream& file) : file_(file) {}
    void add(const void* bytes, std::size_t count)
    {
        const auto* p = static_cast<const std::byte*>(bytes);
        pending_.insert(pending_.end(), p, p + count);
        if (pending_.size() >= (std::size_t{1} << 20))
            flush();
    }
    bool flush()
    {
        if (!pending_.empty() && file_.write(pending_.data(), pending_.size()) != pending_.size())
            ok_ = false;
        pending_.clear();
        return ok_;
    }

private:
    ClickFileStream& file_;
    std::vector<std::byte> pending_;
    bool ok_ = true;
};

// Where the copy of the old file's records ended, and whether every read
// of the old file succeeded.
struct CopyResult {
    std::uint64_t end = 0;
    std::uint64_t length = 0;
    bool read = true;
    bool complete() const { return read && end == length; }
};

// Copies the records of the old file into out, up to the end of the file
// or to the first record of an unknown kind or cut short.
CopyResult CopyRecords(ClickFileStream& old, int version, Output& out, const plat::BoxAsker& ask)
{
    ClickFileScanReader reader(old);
    ScanProgress progress(reader.length());
    CopyResult result{kClickFileHeaderBytes, reader.length()};
    RefusedSettings refused;
    // An unknown kind or a record cut short ends the copy.
    while (const auto record = reader.recordAt(result.end, version)) {
        const std::uint64_t offset = result.end;
        const auto recordBytes = static_cast<std::size_t>(record->next - offset);
        if (record->header.KindOf() == RecordKind::Settings) {
            const std::uint32_t mask = ClickRecordMask(record->header, version);
            old.seek(static_cast<std::int64_t>(offset + sizeof(ClickHeader)));
            if (ReadSettingsBlocks(mask, mask, &old, version, &refused) == 0)
                ask({"Unable to read structures from click file", "Error", plat::MB_OK | plat::MB_ICONERROR});
            const std::vector<unsigned char> record = BuildSettingsRecord(mask);
            out.add(record.data(), record.size());
        } else {
            const std::byte* bytes = reader.at(offset, recordBytes);
            if (!bytes) {
                result.read = false;
                return result;
            }
            out.add(bytes, recordBytes);
        }
        result.end = offset + recordBytes;
        progress.advance(result.end);
    }
    // A conversion that stops leaves the file as it was: nothing to tell of
    // its settings.
    if (!refused.empty() && result.complete())
        ask(RefusedSettingsMessage(old.path().string(), refused));
    return result;
}

// Removes the temporary file unless it has been renamed.
struct TempFile {
    fs::path path;
    ~TempFile()
    {
        std::error_code ignored;
        if (!path.empty())
            fs::remove(path, ignored);
    }
};

} // namespace

FormatVersionHandling HandlingOfFormatVersion(int version)
{
    if (version < 0 || version > kCurrentFormatVersion)
        return FormatVersionHandling::Refuse;
    return version < kFirstVersionReadAsItIs ? FormatVersionHandling::Convert : FormatVersionHandling::ReadAsItIs;
}

plat::BoxMessage UnknownFormatVersion(int version)
{
    const std::string path = g_ClickFile ? g_ClickFile->path().string() : std::string();
    return FileOpenError("File " + path + " is not a click file of a known version (format " +
                         std::to_string(version) + ")");
}

bool ConvertOldClickFile(const plat::BoxAsker& ask, int version)
{
    if (!g_ClickFile || !g_ClickFile->isOpen())
        return false;
    const fs::path target = g_ClickFile->path();
    TempFile temp{MakeTempFile(target)};
    ClickFileStream converted;
    if (temp.path.empty() || !converted.open(temp.path, BinaryFile::Mode::ReadWrite)) {
        ask(FileOpenError("Error opening file " +
                          (temp.path.empty() ? (target.parent_path() / "clk").string() : temp.path.string())));
        return false;
    }

    CopyResult copy;
    bool written = false;
    {
        ProgressWindow progressWindow("Converting Click File");
        ClickFileHeader header;
        if (g_ClickFile->readExactAt(0, &header, sizeof header)) {
            header.formatVersion = kCurrentFormatVersion;
            Output out(converted);
            out.add(&header, sizeof header);
            copy = CopyRecords(*g_ClickFile, version, out, ask);
            written = copy.complete() && out.flush() && converted.flush();
        }
    }
    converted.close();
    // Records the copy cannot read would be lost with the old file: keep it.
    if (copy.read && copy.end < copy.length) {
        ask(FileOpenError("Error converting file " + target.string() + ". \nThe conversion stopped at offset " +
                          std::to_string(copy.end) + "; the file is left unchanged."));
        return false;
    }
    if (!written) {
        ask(FileOpenError("Error writing file " + temp.path.string()));
        return false;
    }

    // The new file takes the old one's permissions, then its name, in one step.
    std::error_code error;
    fs::permissions(temp.path, fs::status(target, error).permissions(), error);
    fs::rename(temp.path, target, error);
    if (error) {
        ask(FileOpenError("Error re-opening file " + target.string()));
        return false;
    }
    temp.path.clear();

    g_ClickFile->close();
    if (!g_ClickFile->open(target, BinaryFile::Mode::OpenAlways)) {
        ask(FileOpenError("Error re-opening file " + target.string()));
        return false;
    }
    return true;
}
