// Push buttons and check boxes placed by pixel on the client area of a
// window (an MDI child's client, a paint window), beside what the window
// paints itself. A click posts WM_COMMAND with the control's id to the
// target window given at construction; a check box changes its state
// before its command is posted. The controls go with this object (or with
// their parent window, whichever goes first: a control that is gone counts
// as absent).
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <string>

namespace plat {

class ChildControls {
public:
    // Controls on the window `parent`; their clicks go to `target`.
    ChildControls(WindowHandle parent, WindowHandle target);
    ~ChildControls();
    ChildControls(const ChildControls&) = delete;
    ChildControls& operator=(const ChildControls&) = delete;

    // Texts carry their '&' mnemonic. A second control with an id replaces the first.
    void addButton(int id, const std::string& text, const Rect& place);
    void addCheckBox(int id, const std::string& text, const Rect& place, bool checked = false);

    bool hasControl(int id) const;
    std::string text(int id) const;
    Rect controlRect(int id) const;   // in the parent's client pixels; empty when absent
    bool isChecked(int id) const;
    void setChecked(int id, bool on);   // posts nothing
    // As if the user clicked the control.
    void click(int id);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
