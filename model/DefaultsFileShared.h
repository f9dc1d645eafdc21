// What the defaults files share: the message for a file that cannot be
// opened, and reading the header of the one settings record they hold.
//
// GUI thread only.
#pragma once
#include "model/BinaryFile.h"
#include "model/ClickHeader.h"

#include <filesystem>
#include <optional>

// "Error opening file %s" with the path, caption "Default File Open".
void ShowDefaultsOpenError(const std::filesystem::path& path);

// The header at the start of the file when 36 bytes of a settings record
// came; the file is then positioned at its first block.
std::optional<ClickHeader> ReadSettingsHeader(BinaryFile& file);
