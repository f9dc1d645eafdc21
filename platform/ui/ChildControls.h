// Controls placed by pixel on the client area of a window (an MDI child's
// client, a paint window), beside what the window paints itself: push
// buttons, check boxes, radio buttons in exclusive groups, one-line edits,
// up-down arrows and static texts. A click on a button posts WM_COMMAND
// with the control's id to the target window given at construction; a
// check box or radio button changes its state before its command is
// posted. What the user types into an edit, an edit taking the focus and a
// press of an up-down arrow are told to the notice handler at once (changes
// made by the program tell nothing). An up-down control holds no value of
// its own: it only says up or down. The controls go with this object (or
// with their parent window, whichever goes first: a control that is gone
// counts as absent).
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace plat {

enum class ControlNotice { Changed, Focused, Up, Down };

class ChildControls {
public:
    using NoticeHandler = std::function<void(int id, ControlNotice notice)>;

    // Controls on the window `parent`; their clicks go to `target`.
    ChildControls(WindowHandle parent, WindowHandle target);
    ~ChildControls();
    ChildControls(const ChildControls&) = delete;
    ChildControls& operator=(const ChildControls&) = delete;

    // Texts carry their '&' mnemonic. A second control with an id replaces the first.
    void addButton(int id, const std::string& text, const Rect& place);
    void addCheckBox(int id, const std::string& text, const Rect& place, bool checked = false);
    // Radio buttons with the same group number exclude each other.
    void addRadioButton(int id, int group, const std::string& text, const Rect& place);
    void addEdit(int id, const std::string& text, const Rect& place);
    void addUpDown(int id, const Rect& place);
    // A static text; with `framed` a small white box with a border.
    void addStatic(int id, const std::string& text, const Rect& place, bool framed = false);
    void removeControl(int id);
    void moveControl(int id, const Rect& place);
    void setNoticeHandler(NoticeHandler handler);

    bool hasControl(int id) const;
    std::string text(int id) const;
    void setText(int id, const std::string& text);   // tells nothing
    Rect controlRect(int id) const;   // in the parent's client pixels; empty when absent
    bool isChecked(int id) const;
    void setChecked(int id, bool on);   // posts nothing
    bool isEnabled(int id) const;
    void setEnabled(int id, bool on);
    // As if the user clicked the control.
    void click(int id);
    // As if the user typed the text over an edit's, gave it the focus, or
    // pressed an up-down arrow.
    void typeText(int id, const std::string& text);
    void focus(int id);
    void pressUpDown(int id, bool up);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
