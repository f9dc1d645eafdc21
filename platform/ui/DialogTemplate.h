// Dialog templates as C++ data tables: the caption, the size in dialog units
// and the font of the dialog, and its controls in tab order, each with its
// id, kind, position and size in dialog units, text and style flags.
//
// A dialog unit is a quarter of the font's average character width across
// and an eighth of its height down, so a template keeps its layout whatever
// the font. Radio buttons form one group from a control with the Group flag
// (or the first radio button after another kind of control) to the next.
// A control with a page number sits on that page (from 1) of the dialog's
// tab control, at a place counted from the page's top left corner; only
// the page of the selected tab shows.
//
// Threads: plain data.
#pragma once
#include <cstdint>
#include <span>

namespace plat {

enum class ControlKind : std::uint8_t {
    Static,          // text
    Edit,            // one-line edit (Multiline: several lines)
    Button,          // push button; a click is a command with the control's id
    DefaultButton,   // push button chosen by Enter
    CheckBox,
    RadioButton,
    GroupBox,        // a titled frame drawn behind the controls it surrounds
    ListBox,
    ComboBox,        // edit field with a drop-down list
    DropDownList,    // drop-down list without an edit field
    ScrollBar,       // horizontal unless Vertical
    ListView,        // report-style list: columns, rows with small images (ListView.h)
    ProgressBar,     // a bar filled over a range (ProgressBar.h)
    Picture,         // a picture the program draws (PictureControl.h)
    TabControl,      // pages behind tabs; the text names the tabs, "First|Second|..."
};

// Style flags of a control.
enum ControlStyle : std::uint32_t {
    CsNone = 0,
    CsDisabled = 0x1,
    CsHidden = 0x2,
    CsGroup = 0x4,        // starts a group of radio buttons
    CsReadOnly = 0x8,     // edit
    CsMultiline = 0x10,   // edit
    CsPassword = 0x20,    // edit
    CsNumber = 0x40,      // edit: digits only
    CsRight = 0x80,       // static and edit: right-aligned text
    CsCenter = 0x100,     // static: centred text
    CsSorted = 0x200,     // list and combo boxes
    CsVertical = 0x400,   // scroll bar
    CsThreeState = 0x800, // check box with a third, indeterminate state
    CsSunken = 0x1000,    // static: recessed frame
    CsCheckBoxes = 0x2000, // list view: a check box in front of every row
    CsNoHeader = 0x4000,   // list view: the column headers hidden
    CsGridLines = 0x8000,  // list view: lines between the rows and the columns
    CsShowSelAlways = 0x10000,  // list view: the selection stays marked without the focus
    CsEnterToParent = 0x20000,  // multi-line edit: Enter goes to the default button, no line break
    CsBold = 0x40000,      // static: bold text
};

constexpr int NoControlId = -1;   // static texts nobody addresses

struct ControlTemplate {
    int id = NoControlId;
    ControlKind kind = ControlKind::Static;
    std::int16_t x = 0, y = 0, width = 0, height = 0;   // dialog units
    const char* text = "";
    std::uint32_t style = CsNone;
    std::uint8_t page = 0;   // 0: on the dialog itself
};

struct DialogTemplate {
    const char* name = "";       // the template's name, e.g. "NAVIGATE"
    const char* caption = "";
    std::int16_t width = 0, height = 0;   // client area, dialog units
    const char* fontName = "";   // empty: the desktop's dialog font
    int fontPoints = 8;
    std::span<const ControlTemplate> controls;
};

} // namespace plat
