// The toolkit's message boxes and file dialogs behind the seams.
//
// messageBox: on the GUI thread a modal box with the style's buttons, icon
// and default button, returning the chosen button's id (Escape gives Cancel
// where there is one, else the default). A box without a caption carries the
// application's name. From any other thread the box is shown on the GUI
// thread without blocking the caller, which gets defaultAnswer(style) at once.
//
// fileDialog: on the GUI thread the toolkit's open, save or folder dialog;
// the chosen path, or nothing when cancelled. An open dialog insists on an
// existing file unless the request allows a new name, which it then gives
// back without a question (the caller asks before making the file). From another thread it is
// cancelled at once (a worker never waits for the user).
//
// colourDialog (ColourDialog.cpp): on the GUI thread the toolkit's colour
// dialog, opened on the initial colour with the request's custom colours,
// which it gives back as the user left them; from another thread cancelled.
//
// Threads: any thread.
#pragma once
#include "platform/core/Seams.h"

#include <string>
#include <vector>

namespace plat {

class GuiUiServices : public UiServices {
public:
    int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    std::optional<std::string> fileDialog(WindowHandle owner, const FileDialogRequest& request) override;
    std::optional<std::uint32_t> colourDialog(WindowHandle owner, ColourRequest& request) override;

    // "Click files (*.clk)|*.clk|All files (*.*)|*.*" as the toolkit's name
    // filters: {"Click files (*.clk)", "All files (*)"}.
    static std::vector<std::string> nameFilters(const std::string& filter);
};

} // namespace plat
