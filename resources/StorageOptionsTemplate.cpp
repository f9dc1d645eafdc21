/*
 * Describes the form that chooses between storing in the .clk file and in a database, and selects
 * the database. The table is constant, and the accessor returns the template built on it.
 */
#include "resources/EventDatabaseTemplates.h"

#include "resources/StorageOptionsControls.h"

#include <array>

namespace res {
namespace {

using enum storage_options::Control;
using plat::ControlKind;
using plat::ControlTemplate;
// Short name for the id shared by the frames, which are never addressed one by one.
constexpr int None = plat::NoControlId;

// The one page "Options" of the form's page control is a framed page.
constexpr auto Controls = std::to_array<ControlTemplate>({
    {None, ControlKind::GroupBox, 6, 4, 248, 128, "Options"},
    {None, ControlKind::GroupBox, 14, 16, 232, 40, "Storage System"},
    {store_internal, ControlKind::RadioButton, 22, 28, 150, 10, "Store in .clk file", plat::CsGroup},
    {store_database, ControlKind::RadioButton, 22, 40, 150, 10, "Store in Database"},
    {None, ControlKind::GroupBox, 14, 62, 232, 64, "Database"},
    {databaselist, ControlKind::DropDownList, 22, 74, 216, 80, ""},
    {database_browse, ControlKind::Button, 22, 92, 80, 14, "Browse / Create New"},
    {enable_database, ControlKind::CheckBox, 22, 110, 150, 10, "Enable Database Storage"},
    {okbutton, ControlKind::DefaultButton, 140, 138, 54, 14, "Ok"},
    {cancelbutton, ControlKind::Button, 200, 138, 54, 14, "Cancel"},
});

// The frame "Options" ends at y 4 + 128 = 132 and the buttons at 138 + 14 = 152, inside the height
// of 158. The database list's height of 80 counts its opened part, as in Windows dialogs, and so
// runs past its frame.
constexpr plat::DialogTemplate Template{"TStorageOptionsForm", "Storage Options", 260, 158, "", 8, Controls};

} // namespace

const plat::DialogTemplate& StorageOptionsTemplate() { return Template; }

} // namespace res
