/*
 * Edits the click types and the scheme directly in g_ClickIdSettings, which must exist before the
 * form is shown, since it is used here without a test for null. A row of the list control stands
 * for the type at the same index in the current type list. A change to the types is therefore
 * followed by FillList, which loses the selection, and by SelectRow where a row should stay
 * chosen. The code tables and the real-time switch wait for canClose.
 */
#include "identification/ClickIdForm.h"

#include "session/ClickIdSettings.h"
#include "identification/ClickTypeForm.h"
#include "identification/EventImageLists.h"
#include "identification/MatlabTypes.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "platform/ui/ListView.h"
#include "resources/ClickIdTemplates.h"
#include "session/Events.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The position of an entry is the number that idSchemeChange stores as the scheme, so energy bands
// must stay at 1 and Matlab at 2.
constexpr const char* kSchemes[] = {"No Click Identification", "Energy Band Comparison", "External Matlab Function"};
constexpr const char* kColumns[] = {"Click Species", "Code"};

TClickIdentification::TypeEditor& Editor()
{
    // Empty until SetTypeEditor fills it; EditType takes an empty one to mean the click type form.
    static TClickIdentification::TypeEditor editor;
    return editor;
}

bool EditType(plat::WindowHandle owner, TClickIdNormal& type)
{
    if (Editor())
        return Editor()(owner, type);
    TBasicClickType form(owner, type);
    return form.execute() == plat::IDOK;
}

void ListItemOutOfRange(plat::WindowHandle owner)
{
    plat::messageBox(owner, "Error !", "List item out of range", plat::MB_OK | plat::MB_ICONERROR);
}

} // namespace

void TClickIdentification::SetTypeEditor(TypeEditor editor) { Editor() = std::move(editor); }

TClickIdentification::TClickIdentification(plat::WindowHandle owner)
    : plat::Dialog(res::ClickIdentificationTemplate(), owner)
{
    onChange(idScheme, [this] { idSchemeChange(); });
    onCommand(newButton, [this] { newButtonClick(); });
    onCommand(editButton, [this] { editButtonClick(); });
    onCommand(deleteButton, [this] { deleteButtonClick(); });
    onCommand(upButton, [this] { upButtonClick(); });
    onCommand(downButton, [this] { downButtonClick(); });
    onCommand(matlabBrowse, [this] { matlabBrowseClick(); });
}

int TClickIdentification::Scheme() const { return static_cast<int>(g_ClickIdSettings->idScheme); }

void TClickIdentification::FormCreate()
{
    plat::ListView list(*this, SpeciesList);
    list.setColumns(kColumns);
    list.onSelectionChange([this](int) { EnableMoveButtons(); });
    list.onDoubleClick([this](int) { SpeciesListDblClick(); });
    clearList(idScheme);
    for (const char* scheme : kSchemes)
        addString(idScheme, scheme);
    const int scheme = Scheme();
    // A stored scheme outside 0 to 2, say 7, selects no entry, and it stays stored until the
    // operator picks one.
    setSelectedIndex(idScheme, scheme >= 0 && scheme < 3 ? scheme : -1);
    setCheck(runRealTime, LockedCopy(g_TriggerParams).classifyNewClicks ? 1 : 0);
    setText(matlabFunction, FileNameOnly(g_ClickIdSettings->matlabFunctionPath));
    EnableControls();
    FillList();
}

void TClickIdentification::EnableControls()
{
    const int s = Scheme();
    enable(matlabFunction, s == ClickIdMatlab);
    enable(matlabBrowse, s == ClickIdMatlab);
    enable(newButton, s == ClickIdNormal);
    enable(deleteButton, s == ClickIdNormal);
    enable(editButton, s != ClickIdNone);
}

void TClickIdentification::EnableMoveButtons()
{
    EnableUpDown();
    // Under the Matlab scheme Edit is for the function and needs no row; otherwise a row must be
    // chosen.
    enable(editButton, plat::ListView(*this, SpeciesList).selectedIndex() >= 0 || Scheme() == ClickIdMatlab);
}

void TClickIdentification::EnableUpDown()
{
    plat::ListView list(*this, SpeciesList);
    const int selected = list.selectedIndex();
    enable(upButton, selected > 0);
    // With three rows, row 0 allows Down only, row 1 both and row 2 Up only; no selection (-1)
    // allows neither.
    enable(downButton, selected >= 0 && selected < list.count() - 1);
}

void TClickIdentification::FillList()
{
    plat::ListView list(*this, SpeciesList);
    list.setSmallImages(BuildSymbolImageList(16, 16));
    list.clear();
    // With no type list for the scheme the control simply stays empty.
    if (const ClickIdList* types = g_ClickIdSettings->GetTypeList()) {
        for (std::size_t i = 0; i < types->size(); ++i) {
            const TClickIdSet& type = *(*types)[i];
            const int row = list.addItem(type.Type, static_cast<int>(i));
            list.setItemText(row, 1, std::to_string(type.Code));
        }
    }
    list.fitColumnToContents(0);
    EnableUpDown();
}

void TClickIdentification::SelectRow(int row)
{
    plat::ListView(*this, SpeciesList).setSelectedIndex(row);
    EnableMoveButtons();
}

void TClickIdentification::idSchemeChange()
{
    const int index = selectedIndex(idScheme);
    // With no entry chosen the index is -1, which the cast would store as 4294967295, so the old
    // scheme is kept instead.
    if (index >= 0)
        g_ClickIdSettings->idScheme = static_cast<std::uint32_t>(index);
    EnableControls();
    FillList();
}

void TClickIdentification::newButtonClick()
{
    if (Scheme() != ClickIdNormal)
        return;
    auto type = std::make_shared<TClickIdNormal>();
    // The code is set before the editor opens, so that the operator starts from a free one. The
    // type joins the list only after OK, and a cancelled editor leaves nothing behind.
    type->Code = g_ClickIdSettings->NextFreeCode();
    if (!EditType(handle(), *type))
        return;
    g_ClickIdSettings->normalTypes.push_back(type);
    FillList();
}

void TClickIdentification::editButtonClick()
{
    const int selected = plat::ListView(*this, SpeciesList).selectedIndex();
    if (Scheme() == ClickIdNormal && selected >= 0)
        EditSelected(selected);
    else if (Scheme() == ClickIdMatlab)
        EditMatlabFunction(handle());
}

void TClickIdentification::SpeciesListDblClick()
{
    const int selected = plat::ListView(*this, SpeciesList).selectedIndex();
    if (selected >= 0)
        EditSelected(selected);
}

bool TClickIdentification::EditSelected(int row)
{
    // Matlab-named types are not edited here.
    return Scheme() == ClickIdNormal && EditNormalType(row);
}

bool TClickIdentification::EditNormalType(int row)
{
    ClickIdList& types = g_ClickIdSettings->normalTypes;
    // The row comes from the control, not from the list itself, so it is checked against the list
    // as it is now: with three types only 0 to 2 pass.
    if (row < 0 || row >= static_cast<int>(types.size())) {
        ListItemOutOfRange(handle());
        return false;
    }
    // Held while it is edited, whatever happens to the list meanwhile.
    const std::shared_ptr<TClickIdSet> type = types[static_cast<std::size_t>(row)];
    // The editor works on the type in the list, not on a copy, so after OK only the display has to
    // catch up.
    if (!type->AsNormal() || !EditType(handle(), *type->AsNormal()))
        return false;
    FillList();
    SelectRow(row);
    return true;
}

void TClickIdentification::deleteButtonClick()
{
    if (Scheme() != ClickIdNormal)
        return;
    const int selected = plat::ListView(*this, SpeciesList).selectedIndex();
    if (selected < 0)
        return;
    ClickIdList& types = g_ClickIdSettings->normalTypes;
    if (selected >= static_cast<int>(types.size())) {
        ListItemOutOfRange(handle());
        return;
    }
    // The tables may still point at the type: they share it until rebuilt.
    types.erase(types.begin() + selected);
    FillList();
}

// Moves the selected type by step places in the list that GetTypeList gives, and keeps it selected
// at its new place. Nothing happens without a list or a selection, or when the move would leave
// the list.
void TClickIdentification::MoveSelected(int step)
{
    ClickIdList* types = g_ClickIdSettings->GetTypeList();
    const int from = plat::ListView(*this, SpeciesList).selectedIndex();
    const int to = from + step;
    // Testing the target alone is not enough: with no selection from is -1, and a step of +1 gives
    // the valid target 0.
    if (!types || from < 0 || to < 0 || to >= static_cast<int>(types->size()) ||
        from >= static_cast<int>(types->size()))
        return;
    const auto first = types->begin();
    // The rotation covers only the rows between the two places, so the others keep their order. In
    // A B C D, moving row 1 to 2 rotates B C into C B and gives A C B D; moving row 2 to 1 swaps
    // the same pair through the other branch.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    FillList();
    SelectRow(to);
    // When the type has reached an end of the list, SelectRow has just disabled the button that
    // was pressed, so the keyboard focus goes to the list.
    setFocus(SpeciesList);
}

void TClickIdentification::matlabBrowseClick()
{
    plat::FileDialogRequest request;
    request.filter = "Matlab script|*.m";
    const std::string& path = g_ClickIdSettings->matlabFunctionPath;
    request.fileName = path.empty() ? "Matlab script files" : path;
    const std::optional<std::string> chosen = plat::fileDialog(handle(), request);
    // A cancelled dialog leaves the path and the types as they were.
    if (!chosen || chosen->empty())
        return;
    // ReadMatlabTypes is passed no path, so the new one is put in the settings before it is
    // called. The list is refilled by the callback, which uses this form and needs it to exist
    // still.
    g_ClickIdSettings->matlabFunctionPath = *chosen;
    setText(matlabFunction, FileNameOnly(*chosen));
    ReadMatlabTypes(handle(), [this] { FillList(); });
}

bool TClickIdentification::canClose()
{
    {
        // The lock covers the one shared field only and is released before the tables are built.
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_TriggerParams.classifyNewClicks = check(runRealTime) == 1 ? 1 : 0;
    }
    g_ClickIdSettings->BuildCodeTables();
    return true;
}
