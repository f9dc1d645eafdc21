/*
 * Builds the box for a defaults file that would not open, and reads the header that tells which
 * blocks the file holds.
 */
#include "model/DefaultsFileShared.h"

#include "model/WriteFailure.h"
#include "platform/core/Seams.h"

plat::BoxMessage DefaultsOpenError(const std::filesystem::path& path, int error)
{
    std::string text = "Error opening file " + path.string();
    // An error of 0 leaves the message at one line, without a reason.
    if (error != 0) {
        text += '\n';
        text += WriteErrorText(path, error);
    }
    return {text, "Default File Open", plat::MB_OK};
}

std::optional<ClickHeader> ReadSettingsHeader(BinaryFile& file)
{
    ClickHeader header;
    if (file.seek(0) != 0 || file.read(&header, sizeof header) != sizeof header)
        return std::nullopt;
    // Anything but a settings record holds no blocks we could trust.
    if (header.KindOf() != RecordKind::Settings)
        return std::nullopt;
    return header;
}
