#include "resources/EventDatabaseTemplates.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {101, ControlKind::Edit, 6, 6, 248, 40, "", plat::CsReadOnly | plat::CsMultiline},
    {1, ControlKind::DefaultButton, 6, 52, 56, 14, "Repair"},
    {102, ControlKind::Button, 70, 52, 56, 14, "Repair All"},
    {103, ControlKind::Button, 134, 52, 56, 14, "Skip"},
    {2, ControlKind::Button, 198, 52, 56, 14, "Cancel"},
});

constexpr plat::DialogTemplate Template{"TDatabaseError", "Database Inconsistency Warning ...", 260, 72, "", 8,
                                        Controls};

} // namespace

const plat::DialogTemplate& DatabaseErrorTemplate() { return Template; }

} // namespace res
