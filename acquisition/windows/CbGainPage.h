// The page "Input Range" (template "CBGAIN") of the "ComputerBoards" sheet
// that the input device dialog opens for a ComputerBoards board: one radio
// button per bipolar range of the library, the current range code of
// InputDeviceParams checked. Leaving the page and Apply store the checked
// button's code; Apply also saves the block to the defaults file.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/ui/PropertySheet.h"

class CbGainPage : public plat::PropertyPage {
public:
    CbGainPage();

    void setupWindow() override;
    // Always allowed; the checked range is kept.
    bool canLeave() override;
    bool apply() override;
    // A range chosen: Apply becomes possible.
    void buttonClicked(int id) override;

private:
    void StoreCheckedRange();
};

// Runs the sheet "ComputerBoards" with the page modally over the parent.
void CbGainDialog(plat::WindowHandle parent);
