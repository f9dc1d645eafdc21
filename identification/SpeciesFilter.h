// The sheet "Species Specific Filtering": the Filters page alone on a click
// type's own filter block, which its clicks are measured through. The sheet
// belongs to the main window and has OK, Cancel and Help (no Apply); the
// block is written whenever the page is left with good values, so Cancel
// does not undo what was already taken.
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"

#include <optional>
#include <string>

// Runs the sheet on the block, the page showing the text in place of its
// own explanation when one is given; true when it closed with OK.
bool EditSpeciesFilter(AnalysisParams& filter, std::optional<std::string> text = std::nullopt);
