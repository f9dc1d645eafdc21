// The main window: a decorated MDI frame around an MDI client, with a menu
// bar built from a MenuTable, dockable tool bars built from ToolBarTables, a
// status bar at the bottom and optional docked status bars above it.
//
// Menu items and tool-bar buttons post WM_COMMAND (wParam the command id) to
// the frame; the frame routes a command to the active MDI child, the MDI
// client, the frame and the application object, and the first whose table
// handles it wins. Command enablers along the same route decide, when a pop-up
// opens and on a periodic pass for the tool bars, which items can be chosen:
// the first target with an enabler for the id decides; else the item is
// enabled when some target handles it and greyed when none does. Highlighted
// items and buttons show their hint in the status bar.
//
// Threads: GUI thread only; other threads reach it through its handle.
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/MenuTable.h"
#include "platform/ui/ToolBarTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class MdiClient;
class StatusBar;
class ToolBar;

// How a window is shown, with the usual show-command numbers.
enum class ShowCommand : int { Hide = 0, Normal = 1, Minimized = 2, Maximized = 3, MinNoActive = 7 };

class Frame : public MessageWindow, public CommandTarget {
public:
    Frame(const std::string& title, std::unique_ptr<MdiClient> client, const std::string& className = "Frame");
    ~Frame() override;

    MdiClient& client() const;
    void setTitle(const std::string& title);
    std::string title() const;
    void show(ShowCommand command);
    ShowCommand showCommand() const;   // the last one given

    // Menus and tool bars.
    void setMenu(MenuTable table);
    // Keys that choose commands (as chooseCommand does: only while enabled)
    // while the frame is the active window; each is shown beside its menu
    // item, whether the menu is set before or after.
    void setAccelerators(AcceleratorTable table);
    // A group of items that changes while the program runs (the recent
    // files): items with the ids firstId, firstId + 1, ... up to lastId, one
    // per text, take the place of the group's earlier items. They stand
    // before the item beforeId in its pop-up, with a separator after them
    // while there are any; nothing is shown when beforeId is in no pop-up.
    void setMenuGroup(std::uint32_t firstId, std::uint32_t lastId, std::uint32_t beforeId,
                      const std::vector<std::string>& texts);
    // Hints of items whose table entry has none (the program's string table).
    void setHintLookup(std::function<std::string(std::uint32_t id)> lookup);
    std::string hint(std::uint32_t id) const;
    ToolBar& addToolBar(const std::string& caption, ToolBarTable table, int fontPointSize = 0);

    // Status bars and text gadgets (tool bars' and status bars' alike).
    StatusBar& statusBar() const;
    StatusBar& addDockedStatusBar(const std::string& caption);
    void removeDockedStatusBar(StatusBar& bar);
    bool setGadgetText(std::uint32_t id, const std::string& text);   // false: no such gadget
    std::string gadgetText(std::uint32_t id) const;

    // Commands.
    std::vector<CommandTarget*> commandRoute() const;
    bool routeCommand(std::uint32_t id);               // false when nobody handles it
    CommandEnabler queryCommand(std::uint32_t id) const;
    void updateCommands();                             // every menu item and button
    // Chooses the command as the user would: posts it when it is enabled.
    bool chooseCommand(std::uint32_t id);
    bool isCommandEnabled(std::uint32_t id) const;     // as last updated
    bool isCommandChecked(std::uint32_t id) const;
    std::string commandText(std::uint32_t id) const;
    // The keys shown beside the command's menu item: the item's own text
    // after a tab, else its accelerator; empty when there are none.
    std::string commandKeys(std::uint32_t id) const;
    void setCommandChecked(std::uint32_t id, bool checked);   // e.g. a button held down

    // Closing: canClose() (default: the client's), then hidden and the
    // thread's loop told to quit with the exit code; false when refused.
    virtual bool canClose();
    bool closeWindow(int exitCode = 0);

    // WM_COMMAND is routed; WM_CLOSE closes; the frame's table comes first;
    // other messages go to the MDI client.
    LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) override;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
