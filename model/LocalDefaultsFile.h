// The local defaults file beside the open click file
// (LocalDefaultsFileName()): one settings record with the per-folder
// blocks (TriggerParams, offline AnalysisParams, OfflineIdParams,
// PlaybackParams, EventStorageParams). Written when a click file is closed
// and when the filter or hydrophone settings change; read when a click file
// is opened.
//
// GUI thread only.
#pragma once
#include "platform/core/BoxMessage.h"

#include <cstdint>
#include <optional>
#include <string>

// The folder of the open click file plus LocalDefaultsFileName(), or
// nothing when no click file is open or its name cannot be split.
std::optional<std::string> LocalSettingsPath();

// Replaces the local defaults file with a record of the per-folder blocks;
// the mask written (0 when no click file is open or the file cannot be
// made, with the box "Error opening file %s" / "Default File Open" for the
// caller to show; less than all when the record could not be written whole,
// with "Unable to write to <path>", and the old file stays). Beside a click
// file opened for viewing nothing is written (0, no box): viewing a file
// leaves its folder as it was, and the settings stay in the defaults file.
plat::WithBoxes<std::uint32_t> SaveLocalSettings();

// Loads every block of an existing local defaults file; the mask read (0
// when there is none). Stored values the settings pages would refuse are
// not used (the file keeps them); the message that names them goes to
// *boxes when given.
std::uint32_t LoadLocalSettings(plat::BoxMessages* boxes = nullptr);
