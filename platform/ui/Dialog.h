// A dialog built from a template, with its controls addressed by id (see
// TemplateControls) and a response table: a button click is the command with
// the button's id. The table starts with OK (canClose(), then close with
// IDOK) and Cancel (close with IDCANCEL); Escape and the title bar's close
// are Cancel, Enter is the default button. Derived dialogs fill the controls
// in setupWindow() and check them in canClose().
//
// The toolkit's window and the controls go with this object. When the window
// that owns the dialog goes first, taking the dialog's window with it, the
// dialog counts as closed: execute() gives IDCANCEL and the other calls do
// nothing.
//
// Threads: GUI thread only; other threads reach a modeless dialog through its
// handle.
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateControls.h"

#include <memory>
#include <string>

namespace plat {

class Dialog : public MessageWindow, public CommandTarget, public TemplateControls {
public:
    // The controls exist from construction on; parent 0 is the desktop.
    explicit Dialog(const DialogTemplate& dialogTemplate, WindowHandle parent = 0);
    ~Dialog() override;

    const DialogTemplate& dialogTemplate() const { return template_; }
    void setCaption(const std::string& caption);
    std::string caption() const;
    // The client area in pixels, where the controls and child windows sit.
    Size clientSize() const;

    // Runs the dialog modally; returns the id it was closed with.
    int execute();
    // Shows the dialog without waiting.
    void showModeless();
    // Shows the dialog without waiting as a window inside the parent's
    // client area (an MDI client's: beside its children, with a title bar
    // that can minimise it; another window's: as a plain top-level dialog),
    // restored when it was minimised and brought to the front. Closing it
    // hides it; the next call shows it again.
    void showInside(WindowHandle parent);
    bool isMinimised() const;
    void minimise();
    // A dialog that stays above the program's other windows.
    void setStayOnTop(bool on);
    bool staysOnTop() const;
    bool isOpen() const;
    // Closes the dialog (ends execute()) with the given id.
    void closeDialog(int result);
    int result() const;
    // Paints the dialog at once, for code that keeps the GUI thread busy
    // while the dialog shows its progress; no other event is handled.
    void repaintNow();

    // Called before the dialog is first shown.
    virtual void setupWindow() {}
    // Called by OK; false keeps the dialog open (after telling the user why).
    virtual bool canClose() { return true; }

    LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) override;

    struct Impl;

private:
    const DialogTemplate& template_;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
