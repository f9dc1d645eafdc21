// The form "Individual Click Identificiation" (TClickIdentification): the
// identification scheme, classification during detection on or off, the
// ordered list of energy-band click types (New, Edit, Delete, Up, Down;
// the order is the order classification tries them in), and the Matlab
// classifier's file with the types it names.
//
// Every change is made at once in g_ClickIdSettings; Cancel undoes none of
// them but copies no switch and rebuilds no table. OK takes the real-time
// switch over into TriggerParams and rebuilds the per-code tables. The
// openers save the identification files after OK.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/ClickIdentificationControls.h"

#include <functional>

class TClickIdNormal;

class TClickIdentification : public plat::Dialog {
public:
    explicit TClickIdentification(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override;

    void FormCreate();
    void idSchemeChange();
    void newButtonClick();
    void editButtonClick();
    void deleteButtonClick();
    void upButtonClick() { MoveSelected(-1); }
    void downButtonClick() { MoveSelected(+1); }
    void SpeciesListDblClick();
    void matlabBrowseClick();

    void FillList();
    void EnableControls();
    void EnableMoveButtons();
    void MoveSelected(int step);
    bool EditSelected(int row);
    bool EditNormalType(int row);

    using enum res::click_identification::Control;

    // How a type is edited: the click type form, modally, true on OK.
    // Tests put their own in place; an empty one restores the form.
    using TypeEditor = std::function<bool(plat::WindowHandle owner, TClickIdNormal& type)>;
    static void SetTypeEditor(TypeEditor editor);

private:
    int Scheme() const;
    // Up and Down as the selection allows (a refilled list has none).
    void EnableUpDown();
    void SelectRow(int row);
};
