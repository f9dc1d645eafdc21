/*
 * Saves and loads the settings record kept in the open click file's folder. Both directions first
 * ask LocalSettingsPath() and give 0 when it has no answer. Saving goes through a temporary file
 * and a rename, and a failure at either step removes the temporary file; loading reads the header
 * first, because its mask says which blocks follow.
 */
#include "model/LocalDefaultsFile.h"

#include "model/BinaryFile.h"
#include "model/ConfigurationName.h"
#include "model/FilePathParts.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SettingsBlocks.h"
#include "model/DefaultsFileShared.h"
#include "model/SettingsRecord.h"
#include "model/WriteFailure.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

std::optional<std::string> LocalSettingsPath()
{
    const std::optional<std::string> folder = ClickFileDirectory();
    if (!folder)
        return std::nullopt;
    return (std::filesystem::path(*folder) / LocalDefaultsFileName()).string();
}

plat::WithBoxes<std::uint32_t> SaveLocalSettings()
{
    const std::optional<std::string> path = LocalSettingsPath();
    if (!path || ClickFileReadOnly())
        return {0};
    // Written beside the old file and then renamed over it, so that a failed
    // write never leaves the folder without its settings.
    const std::filesystem::path target(*path);
    std::filesystem::path temporary = target;
    // Appended to the whole file name, so the temporary file lies in the target's own folder and
    // the rename stays within one directory.
    temporary += ".new";
    BinaryFile file(temporary, BinaryFile::Mode::CreateAlways);
    if (!file.isOpen())
        return {0, {DefaultsOpenError(target, errno)}};
    const std::uint32_t written = WriteSettingsRecord(kLocalDefaultsMask, &file);
    // Taken at once, because close and remove may change errno before the message is made.
    const int failure = written != kLocalDefaultsMask ? errno : 0;
    file.close();
    std::error_code error;
    if (written != kLocalDefaultsMask) {
        std::filesystem::remove(temporary, error);
        return {written, UnlessWritten(false, target, failure)};
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // Copied first, because the remove below writes its own result into error and the message
        // needs the rename's.
        const int failure = error.value();
        std::filesystem::remove(temporary, error);
        return {0, {DefaultsOpenError(target, failure)}};
    }
    return {written, UnlessWritten(true, target)};
}

std::uint32_t LoadLocalSettings(plat::BoxMessages* boxes)
{
    const std::optional<std::string> path = LocalSettingsPath();
    if (!path)
        return 0;
    BinaryFile file(*path, BinaryFile::Mode::ReadOnly);
    if (!file.isOpen())
        return 0;
    const auto header = ReadSettingsHeader(file);
    if (!header)
        return 0;
    RefusedSettings refused;
    // Refused values do not stop the load: they are collected here and reported in one message.
    const std::uint32_t read = ReadSettingsBlocks(header->Mask(), header->Mask(), &file, kCurrentFormatVersion, &refused);
    if (boxes && !refused.empty())
        boxes->push_back(RefusedSettingsMessage(*path, refused));
    return read;
}
