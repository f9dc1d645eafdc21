// The application object: starts the GUI toolkit, runs the GUI thread's
// message loop (the toolkit's event loop with the message core plugged in),
// owns the main window and ends the route of every command.
//
// It sees every message queued for the GUI thread, and every key press, as a
// WM_KEYDOWN to the window that has the focus, before it is dispatched:
// processAppMsg() returns true to swallow it.
//
// On construction numbers are switched to the C locale, and the message
// boxes, file dialogs and progress pop-up of the seams are the toolkit's,
// unless $VELMORA_SCRIPTED_ANSWERS is set (then the scripted answers stay).
// The destructor restores what it replaced.
//
// Threads: construct, run and destroy on the thread that is to be the GUI
// thread (the main thread); one at a time.
#pragma once
#include "platform/core/MessageCore.h"
#include "platform/ui/CommandTarget.h"

#include <memory>
#include <string>
#include <string_view>

namespace plat {

class Frame;

class Application : public CommandTarget {
public:
    // Creates the toolkit's application when none exists yet (tests may have
    // made one already; it is then shared).
    Application(int argc, char** argv, const std::string& name);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    const std::string& name() const;
    void setName(const std::string& name);
    ThreadId guiThread() const;
    // The program's icon, as SVG text: the frame's and every window's that
    // has none of its own.
    void setIcon(std::string_view svg);

    void setMainWindow(std::unique_ptr<Frame> frame);
    Frame* mainWindow() const;

    // Shows the main window with its show command and runs the loop until
    // WM_QUIT (postQuitMessage) or quit(); returns the exit code.
    int run();
    void quit(int exitCode);
    // Handles the GUI thread's waiting messages (through processAppMsg) now,
    // all of them. Messages that arrive while the loop runs are handled in
    // turns of a few milliseconds, between the toolkit's own events.
    void pumpMessages();
    // Handles waiting toolkit events and messages; for tests and long loops.
    void processEvents();
    // True while the GUI thread runs its outermost loop: no modal window's
    // or menu's loop runs and no handler is inside pumpMessages() or
    // processEvents(). What runs then runs inside no other operation.
    bool atTopLevel() const;
    // Closes every modal window and pop-up menu open on the GUI thread as
    // its title bar's close button (or Escape) would: a dialog is
    // cancelled, a message box answered by its Cancel or No button. Their
    // loops end once the handler that called this returns. False when none
    // was open.
    bool closeModalWindows();
    // From now on the toolkit's message boxes (where they are installed)
    // do not wait: see UnattendedAnswers. For an end nobody may watch.
    void answerBoxesUnattended();

    virtual bool processAppMsg(const Message& message);
    // Default: the main window's canClose().
    virtual bool canClose();

    struct Impl;

private:
    // Quits at WM_QUIT; hands the rest to processAppMsg.
    MessageFilter messageFilter();

    std::unique_ptr<Impl> impl_;
};

} // namespace plat
