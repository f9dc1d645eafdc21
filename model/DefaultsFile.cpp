#include "model/DefaultsFile.h"

#include "model/ClickHeader.h"
#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "model/DefaultsFileShared.h"
#include "model/WriteFailure.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"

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

// Reading needs no write access: a defaults file the user made read-only is
// read as it stands. A missing one is created empty, as every opening does.
std::unique_ptr<BinaryFile> OpenDefaultsFileToRead(plat::BoxMessages& boxes)
{
    const std::filesystem::path path = DefaultsFilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return OpenDefaultsFile(boxes);
    auto file = std::make_unique<BinaryFile>(path, BinaryFile::Mode::ReadOnly);
    if (!file->isOpen()) {
        boxes.push_back(DefaultsOpenError(path));
        return nullptr;
    }
    return file;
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

std::unique_ptr<BinaryFile> OpenDefaultsFile(plat::BoxMessages& boxes)
{
    const std::filesystem::path path = DefaultsFilePath();
    auto file = std::make_unique<BinaryFile>(path, BinaryFile::Mode::OpenAlways);
    if (!file->isOpen()) {
        boxes.push_back(DefaultsOpenError(path));
        return nullptr;
    }
    return file;
}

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
    return onDefaultsFile(OpenDefaultsFile(told), [mask, &told](BinaryFile& file) -> std::uint32_t {
        const std::uint32_t written = WriteSettingsRecord(mask, &file, &told);
        // The file is the record and nothing more: what a longer file held
        // behind it (damage, another build's blocks) goes.
        if (written == mask && !file.truncate(file.position()))
            return 0;
        return written;
    });
}

plat::WithBoxes<std::uint32_t> SaveDefaultSettings(std::uint32_t mask)
{
    plat::WithBoxes<std::uint32_t> saved;
    saved.value = onDefaultsFile(OpenDefaultsFile(saved.boxes), [mask, &saved](BinaryFile& file) {
        return RewriteSettingsBlocks(mask, &file, &saved.boxes);
    });
    return saved;
}

plat::WithBoxes<std::uint32_t> SaveDefaultSettingsOrTell(std::uint32_t mask)
{
    plat::WithBoxes<std::uint32_t> saved = SaveDefaultSettings(mask);
    if (saved.boxes.empty())
        saved.boxes = UnlessWritten(saved.value == mask, DefaultsFilePath());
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
    boxes.push_back({text, MainWindowTitle()});
    if (SaveAllDefaultSettings(kDefaultsFileMask, &boxes) != kDefaultsFileMask)
        boxes.push_back({"Trouble writing default file", "Error", plat::MB_OK});
    return boxes;
}
