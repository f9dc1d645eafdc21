#include "model/ClickFileConvert.h"

#include "model/ClickFileScanReader.h"
#include "model/ClickFileStream.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Report(plat::WindowHandle window, const char* format, const std::string& path)
{
    std::vector<char> text(path.size() + 64);
    std::snprintf(text.data(), text.size(), format, path.c_str());
    plat::messageBox(window, text.data(), "File Open", plat::MB_OK | plat::MB_ICONERROR);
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

// Copies the records of the old file into out; false when a read of the old file failed.
bool CopyRecords(ClickFileStream& old, int version, Output& out, plat::WindowHandle window)
{
    ClickFileScanReader reader(old);
    ScanProgress progress(reader.length());
    std::uint64_t offset = kClickFileHeaderBytes;
    while (const auto header = reader.headerAt(offset)) {
        const auto payload = ClickRecordPayload(*header, version);
        if (!payload || *payload > reader.length() - offset - sizeof(ClickHeader))
            break;   // unknown kind, or cut short: the copy ends here
        const std::size_t recordBytes = sizeof(ClickHeader) + *payload;
        if (header->KindOf() == RecordKind::Settings) {
            const std::uint32_t mask = ClickRecordMask(*header, version);
            old.seek(static_cast<std::int64_t>(offset + sizeof(ClickHeader)));
            if (ReadSettingsBlocks(mask, mask, &old, version) == 0)
                plat::messageBox(window, "Unable to read structures from click file", "Error",
                                 plat::MB_OK | plat::MB_ICONERROR);
            const std::vector<unsigned char> record = BuildSettingsRecord(mask);
            out.add(record.data(), record.size());
        } else {
            const std::byte* bytes = reader.at(offset, recordBytes);
            if (!bytes)
                return false;
            out.add(bytes, recordBytes);
        }
        offset += recordBytes;
        progress.advance(offset);
    }
    return true;
}

struct ProgressWindow {
    explicit ProgressWindow(const char* text) { plat::progress().show("", text); }
    ~ProgressWindow() { plat::progress().close(); }
};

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

bool ConvertOldClickFile(plat::WindowHandle window, int version)
{
    if (!g_ClickFile || !g_ClickFile->isOpen())
        return false;
    const fs::path target = g_ClickFile->path();
    TempFile temp{MakeTempFile(target)};
    ClickFileStream converted;
    if (temp.path.empty() || !converted.open(temp.path, BinaryFile::Mode::ReadWrite)) {
        Report(window, "Error opening file %s", temp.path.empty() ? (target.parent_path() / "clk").string()
                                                                  : temp.path.string());
        return false;
    }

    bool written = false;
    {
        ProgressWindow progressWindow("Converting Click File");
        ClickFileHeader header;
        if (g_ClickFile->readExactAt(0, &header, sizeof header)) {
            header.formatVersion = kCurrentFormatVersion;
            Output out(converted);
            out.add(&header, sizeof header);
            written = CopyRecords(*g_ClickFile, version, out, window) && out.flush() && converted.flush();
        }
    }
    converted.close();
    if (!written) {
        Report(window, "Error writing file %s", temp.path.string());
        return false;
    }

    // The new file takes the old one's permissions, then its name, in one step.
    std::error_code error;
    fs::permissions(temp.path, fs::status(target, error).permissions(), error);
    fs::rename(temp.path, target, error);
    if (error) {
        Report(window, "Error re-opening file %s", target.string());
        return false;
    }
    temp.path.clear();

    g_ClickFile->close();
    if (!g_ClickFile->open(target, BinaryFile::Mode::OpenAlways)) {
        Report(window, "Error re-opening file %s", target.string());
        return false;
    }
    return true;
}
