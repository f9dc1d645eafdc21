// The entries of the click type form: the controls by id, what the form
// shows for a type, which controls the use check boxes enable, and the one
// validating step that stores the entries into the type (CheckAndStore).
//
// A stored type can always be written to and read back from the
// identification file, and never stands for unclassified clicks: its name
// is not empty, holds no ']' or line break and is not another type's
// (whatever the letter case, blanks around it not counting); its code is
// from 1 to 255 and not another type's; a number field of a group in use
// holds a number.
//
// Threads: pure functions on the GUI thread's settings.
#pragma once
#include "model/PageValidation.h"
#include "session/ClickTypeControls.h"

#include <cstdint>
#include <utility>
#include <vector>

class TClickIdNormal;
class TClickIdSettings;

// The symbol and colour chosen on the form (not edits of their own).
struct ClickTypeLook {
    std::int32_t symbol = 0;
    std::uint32_t colour = 0;
};

// The form's texts and check states for the type.
PageInput ShowClickType(const TClickIdNormal& type);
// The enabled state of every control the use check boxes govern.
std::vector<std::pair<int, bool>> ClickTypeEnabling(const PageInput& entries);

// What CheckAndStore made of the entries.
struct StoreResult {
    bool stored = false;
    // The box the refusal shows, naming the field and why.
    PageResult box;
    // The control the refusal is about, which gets the focus.
    int field = 0;
};
// Validates the entries and, when every check passes, stores them with the
// chosen look into the type (its filter block stays as it is); otherwise
// the type is unchanged. Codes and names are checked against the current
// list of the settings, the type itself not counting.
StoreResult CheckAndStore(const PageInput& entries, ClickTypeLook look, TClickIdNormal& type,
                          const TClickIdSettings& settings);
