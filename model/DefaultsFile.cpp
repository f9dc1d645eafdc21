#include "model/DefaultsFile.h"

#include "model/ClickHeader.h"
#include "model/ConfigurationName.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "model/DefaultsFileShared.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"

namespace {

// Runs one operation on the defaults file, opened for it and closed after;
// 0 when the file cannot be opened.
template <class Operation>
std::uint32_t onDefaultsFile(Operation operation)
{
    std::unique_ptr<BinaryFile> file = OpenDefaultsFile();
    if (!file)
        return 0;
    const std::uint32_t result = operation(*file);
    CloseDefaultsFile(std::move(file));
    return result;
}

} // namespace

std::filesystem::path DefaultsFilePath() { return plat::settingsFile(DefaultsFileName()); }

std::unique_ptr<BinaryFile> OpenDefaultsFile()
{
    const std::filesystem::path path = DefaultsFilePath();
    auto file = std::make_unique<BinaryFile>(path, BinaryFile::Mode::OpenAlways);
    if (!file->isOpen()) {
        ShowDefaultsOpenError(path);
        return nullptr;
    }
    return file;
}

void CloseDefaultsFile(std::unique_ptr<BinaryFile> file)
{
    if (file)
        file->close();
}

std::uint32_t LoadDefaultSettings(std::uint32_t mask)
{
    return onDefaultsFile([mask](BinaryFile& file) -> std::uint32_t {
        const auto header = ReadSettingsHeader(file);
        if (!header)
            return 0;
        return ReadSettingsBlocks(header->Mask(), header->Mask() & mask, &file, kCurrentFormatVersion);
    });
}

std::uint32_t SaveAllDefaultSettings(std::uint32_t mask)
{
    return onDefaultsFile([mask](BinaryFile& file) { return WriteSettingsRecord(mask, &file); });
}

std::uint32_t SaveDefaultSettings(std::uint32_t mask)
{
    return onDefaultsFile([mask](BinaryFile& file) { return RewriteSettingsBlocks(mask, &file); });
}

void CheckDefaultSettings()
{
    const std::uint32_t read = LoadDefaultSettings(kDefaultsFileMask);
    if (read == kDefaultsFileMask)
        return;
    // A file from a build with other blocks, or none: start again from the
    // built-in defaults, also for the blocks just read.
    ResetAllSettings();
    plat::messageBox(0,
                     read == 0 ? "Creating VelmoraClick defaults file"
                               : "Default settings structures have changes .... \nupdating defaults file",
                     MainWindowTitle());
    if (SaveAllDefaultSettings(kDefaultsFileMask) != kDefaultsFileMask)
        plat::messageBox(0, "Trouble writing default file", "Error", plat::MB_OK);
}
