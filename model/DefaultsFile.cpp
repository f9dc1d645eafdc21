#include "model/DefaultsFile.h"

#include "model/ClickHeader.h"
#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "model/DefaultsFileShared.h"
#include "model/PageValidation.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Runs one operation on the defaults file, opened for it and closed after;
// 0 when the file cannot be opened.
template <class Operation>
std::uint32_t onDefaultsFile(std::unique_ptr<BinaryFile> file, Operation operation)
{
    if (!file)
        return 0;
    const std::uint32_t result = operation(*file);
    CloseDefaultsFile(std::move(file));
    return result;
}

// What a write of the defaults file came to: the blocks written, whether
// the file could be opened, and why it failed (errno, 0 when not known).
struct DefaultsWrite {
    std::uint32_t written = 0;
    bool opened = false;
    int error = 0;
};

// Runs one writing operation on the defaults file, opened for it (created
// when missing) and closed after.
template <class Operation>
DefaultsWrite WriteDefaultsFile(std::uint32_t mask, Operation operation)
{
    BinaryFile file(DefaultsFilePath(), BinaryFile::Mode::OpenAlways);
    if (!file.isOpen())
        return {0, false, errno};
    errno = 0;
    DefaultsWrite result{operation(file), true, 0};
    if (result.written != mask)
        result.error = errno;
    file.close();
    if (result.written == mask)
        WrittenAgain(DefaultsFilePath());
    return result;
}

// Adds to boxes the box for a defaults file that could not be opened
// (error: errno), once while it stays so.
void TellNotOpened(int error, plat::BoxMessages& boxes)
{
    const std::filesystem::path path = DefaultsFilePath();
    const plat::BoxMessages box = TellOnce(path, DefaultsOpenError(path, error));
    boxes.insert(boxes.end(), box.begin(), box.end());
}

DefaultsWrite RewriteDefaultBlocks(std::uint32_t mask, plat::BoxMessages& boxes)
{
    DefaultsWrite write = WriteDefaultsFile(mask, [mask, &boxes](BinaryFile& file) {
        return RewriteSettingsBlocks(mask, &file, &boxes);
    });
    if (!write.opened)
        TellNotOpened(write.error, boxes);
    return write;
}

DefaultsWrite WriteWholeDefaultsFile(std::uint32_t mask, plat::BoxMessages& boxes)
{
    return WriteDefaultsFile(mask, [mask, &boxes](BinaryFile& file) -> std::uint32_t {
        const std::uint32_t written = WriteSettingsRecord(mask, &file, &boxes);
        // The file is the record and nothing more: what a longer file held
        // behind it (damage, another build's blocks) goes.
        if (written == mask && !file.truncate(file.position()))
            return 0;
        return written;
    });
}

// Reading needs no write access: a defaults file the user made read-only is
// read as it stands. A missing one has nothing to read.
std::unique_ptr<BinaryFile> OpenDefaultsFileToRead(plat::BoxMessages& boxes)
{
    const std::filesystem::path path = DefaultsFilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return nullptr;
    auto file = std::make_unique<BinaryFile>(path, BinaryFile::Mode::ReadOnly);
    if (!file->isOpen()) {
        TellNotOpened(errno, boxes);
        return nullptr;
    }
    return file;
}

// The one box of a start whose defaults file could not be written: the
// folder (the file when it exists) that refused, why, and that settings
// are not kept. Neither is named again until a write goes through.
plat::BoxMessage SettingsNotKept(const std::filesystem::path& path, int error)
{
    std::error_code missing;
    const bool exists = std::filesystem::exists(path, missing);
    std::string text = "Trouble writing default file\n";
    text += exists ? "The defaults file " + path.string() : "The settings folder " + path.parent_path().string();
    text += " cannot be written: " + WriteErrorText(path, error) +
            "\nThe built-in settings are used; settings changed now will not be kept.";
    ToldUnwritable(exists ? path : path.parent_path());
    return {text, "Error", plat::MB_OK};
}

// Copies a defaults file that holds something to the first free name of
// "<name>.bak", "<name>.bak2", ... beside it, so that rewriting it loses
// nothing; the copy's path, or nothing when no copy could be made.
std::optional<std::filesystem::path> KeepCopyOf(const std::filesystem::path& path)
{
    constexpr int kMostCopies = 100;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::filesystem::path kept = path;
        kept += copy == 1 ? ".bak" : ".bak" + std::to_string(copy);
        std::error_code error;
        if (std::filesystem::exists(kept, error) || error)
            continue;
        if (std::filesystem::copy_file(path, kept, error))
            return kept;
        return std::nullopt;
    }
    return std::nullopt;
}

bool HoldsSomething(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 0;
}

} // namespace

std::filesystem::path DefaultsFilePath() { return plat::settingsFile(DefaultsFileName()); }

void CloseDefaultsFile(std::unique_ptr<BinaryFile> file)
{
    if (file)
        file->close();
}

std::uint32_t LoadDefaultSettings(std::uint32_t mask, plat::BoxMessages* boxes, RefusedSettings* refused)
{
    plat::BoxMessages unwanted;
    return onDefaultsFile(OpenDefaultsFileToRead(boxes ? *boxes : unwanted), [mask, refused](BinaryFile& file) -> std::uint32_t {
        const auto header = ReadSettingsHeader(file);
        if (!header)
            return 0;
        return ReadSettingsBlocks(header->Mask(), header->Mask() & mask, &file, kCurrentFormatVersion, refused);
    });
}

std::uint32_t SaveAllDefaultSettings(std::uint32_t mask, plat::BoxMessages* boxes)
{
    plat::BoxMessages unwanted;
    plat::BoxMessages& told = boxes ? *boxes : unwanted;
    const DefaultsWrite write = WriteWholeDefaultsFile(mask, told);
    if (!write.opened)
        TellNotOpened(write.error, told);
    return write.written;
}

plat::WithBoxes<std::uint32_t> SaveDefaultSettings(std::uint32_t mask)
{
    plat::WithBoxes<std::uint32_t> saved;
    saved.value = RewriteDefaultBlocks(mask, saved.boxes).written;
    return saved;
}

plat::WithBoxes<std::uint32_t> SaveDefaultSettingsOrTell(std::uint32_t mask)
{
    plat::WithBoxes<std::uint32_t> saved;
    const DefaultsWrite write = RewriteDefaultBlocks(mask, saved.boxes);
    saved.value = write.written;
    if (write.opened && saved.boxes.empty())
        saved.boxes = UnlessWritten(write.written == mask, DefaultsFilePath(), write.error);
    return saved;
}

plat::WithBoxes<std::uint32_t> SaveDefaultSettingsOrComplain(std::uint32_t mask)
{
    plat::WithBoxes<std::uint32_t> saved;
    const DefaultsWrite write = RewriteDefaultBlocks(mask, saved.boxes);
    saved.value = write.written;
    if (write.opened && write.written != mask)
        saved.boxes.push_back({kDefaultsWriteProblem, kErrorCaption, plat::MB_OK});
    return saved;
}

plat::BoxMessages CheckDefaultSettings()
{
    plat::BoxMessages boxes;
    RefusedSettings refused;
    const std::uint32_t read = LoadDefaultSettings(kDefaultsFileMask, &boxes, &refused);
    if (read == kDefaultsFileMask) {
        // Values the pages would refuse are not used, and the file keeps them.
        if (!refused.empty())
            boxes.push_back(RefusedSettingsMessage(DefaultsFilePath().string(), refused));
        return boxes;
    }
    // A file from a build with other blocks, or none: start again from the
    // built-in defaults, also for the blocks just read.
    ResetAllSettings();
    std::string text = read == 0 ? "Creating VelmoraClick defaults file"
                                 : "Default settings structures have changes .... \nupdating defaults file";
    // A damaged file, or one of another build, may still hold the user's
    // settings: it is kept as a copy before it is written anew, and left
    // alone when no copy can be made.
    const std::filesystem::path path = DefaultsFilePath();
    if (HoldsSomething(path)) {
        const auto kept = KeepCopyOf(path);
        if (!kept) {
            boxes.push_back({"Could not keep a copy of the defaults file " + path.string()
                                 + "\nThe file is left as it was; the built-in settings are used",
                             "Error", plat::MB_OK});
            return boxes;
        }
        text += "\nThe old file is kept as " + kept->string();
    }
    const DefaultsWrite write = WriteWholeDefaultsFile(kDefaultsFileMask, boxes);
    if (write.written == kDefaultsFileMask)
        boxes.push_back({text, MainWindowTitle()});
    else
        boxes.push_back(SettingsNotKept(path, write.error));
    return boxes;
}
