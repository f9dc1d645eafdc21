// The controls of a dialog template, made inside a dialog or a property
// page and addressed by id. Check states: 0 unchecked, 1 checked,
// 2 indeterminate. List and combo boxes count items from 0; -1 is "none".
// A tab control's selected index is its selected tab. Setting a value from
// code sends no notification; the user's clicks and
// changes do (clicks go to the owner's click handler, changes to onChange).
// The controls and this object may end in either order: a control that is
// gone counts as absent (hasControl() false, calls on it do nothing), and
// nothing a control sends reaches this object once it is destroyed.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Geometry.h"
#include "platform/ui/DialogTemplate.h"

#include <functional>
#include <memory>
#include <string>

namespace plat {

class TemplateControls {
public:
    TemplateControls();
    virtual ~TemplateControls();
    TemplateControls(const TemplateControls&) = delete;
    TemplateControls& operator=(const TemplateControls&) = delete;

    bool hasControl(int id) const;
    void setText(int id, const std::string& text);
    std::string text(int id) const;   // list/combo boxes: the selected item's text
    void setTextLimit(int id, int characters);
    void setCheck(int id, int state);
    int check(int id) const;
    void enable(int id, bool on);
    bool isEnabled(int id) const;
    void show(int id, bool on);
    // Gives the control the keyboard focus, bringing forward the tab page
    // that holds it.
    void setFocus(int id);
    // The control that has the focus in its window (or will have it when
    // the window is active); NoControlId for none of these controls.
    int focusedControl() const;
    // Where the control is, in its owner's client pixels (empty when there
    // is no such control); moving it keeps its id, text and state.
    Rect controlRect(int id) const;
    void moveControl(int id, const Rect& place);
    void click(int id);   // as if the user clicked the button

    void clearList(int id);
    int addString(int id, const std::string& text);   // index of the new item
    int count(int id) const;
    std::string itemText(int id, int index) const;
    int selectedIndex(int id) const;
    void setSelectedIndex(int id, int index);

    void setScrollRange(int id, int minimum, int maximum);
    void setScrollPos(int id, int position);
    int scrollPos(int id) const;

    // The user changed the text, the selection or the scroll position.
    void onChange(int id, std::function<void()> handler);
    // The control gained (true) or lost (false) the keyboard focus within
    // its window: by the mouse, the Tab key, a shortcut or setFocus(); the
    // focus leaving or coming back with the whole window (another window
    // or a message box in front) is not reported. Replaces the handler
    // before it.
    void onFocus(int id, std::function<void(bool gained)> handler);
    // The user double-clicked an item of a list box (the item is selected
    // first, as a click would).
    void onDoubleClick(int id, std::function<void()> handler);
    // As if the user double-clicked the list box's item at index.
    void doubleClickItem(int id, int index);

    struct Impl;
    Impl& controlsImpl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
