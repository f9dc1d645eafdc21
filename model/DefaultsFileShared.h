// What the defaults files share: the message for a file that cannot be
// opened, and reading the header of the one settings record they hold.
//
// GUI thread only.
#pragma once
#include "model/BinaryFile.h"
#include "model/ClickHeader.h"
#include "platform/core/BoxMessage.h"

#include <filesystem>
#include <optional>

// The box for a defaults file that cannot be opened: "Error opening file
// %s" with the path, caption "Default File Open", and on a line of its own
// the reason when error (an errno value) is given.
plat::BoxMessage DefaultsOpenError(const std::filesystem::path& path, int error = 0);

// The header at the start of the file when 36 bytes of a settings record
// came; the file is then positioned at its first block.
std::optional<ClickHeader> ReadSettingsHeader(BinaryFile& file);
