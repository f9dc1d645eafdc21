// The form "Display Options": the time window and vertical axis of the
// bearing/time display, its symbol scale and display switches, the views
// of the click waveform window, which click types are plotted and which
// events of the current section are shown, on six pages.
//
// "Ok" reads every control into a copy of DisplayParams and refuses, with
// the form left open and nothing stored, a text that is not a number (a
// message names it), a negative start time, a window shorter than a
// second, a maximum interval that is not above 0, an amplitude minimum not
// below the maximum and negative tick or grid-line counts (these last
// without a message). Otherwise the copy replaces DisplayParams, the
// events' show flags and the click types' plot flags are set, the type
// tables rebuilt and the block saved to the defaults file. "Cancel" changes
// nothing. The form opens on the page that was shown at the last "Ok".
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"
#include "platform/ui/Dialog.h"
#include "resources/DisplayOptionsControls.h"

#include <optional>
#include <string>

class TDisplayOptionsForm : public plat::Dialog {
public:
    explicit TDisplayOptionsForm(plat::WindowHandle owner);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return OkButtonClick(); }

    void FormCreate();
    bool OkButtonClick();
    // Reads the controls; true when every value was accepted.
    bool GetValues();
    void EnableAxisControls();
    // A radio of "What to Show" was clicked: the grid-line edit shows that mode's count.
    void AxisClick(int mode);
    void SetAllChecked(int listId, bool on);

    // The page shown at the last "Ok" (the first at the start).
    static int RememberedPage();
    static void ForgetPage();

    using enum res::display_options::Control;

private:
    void FillTypeList();
    void FillEventList();
    // The edit's number; nothing (after saying so) when its text is none.
    std::optional<long> IntegerOf(int id);
    std::optional<double> NumberOf(int id);
    // Says why the edit's value is refused, naming it by its label, and
    // gives it the focus; false.
    bool Refuse(int id, const std::string& why);
};
