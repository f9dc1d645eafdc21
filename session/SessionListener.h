// What the session (the event and effort databases) tells the windows, and
// asks of them: boxes for the user, the progress pop-up of a long step, the
// one-line message window, keeping the windows answering while the GUI
// thread works, the forms a database step opens, and what changed. The
// session shows no window itself; the program installs its windows'
// listener at start (app/SessionWindows.h). Until one is installed the
// stand-in (NoSessionWindows) answers.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/BoxMessage.h"
#include "platform/core/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OldClick;
struct VCEventBase;

class SessionListener {
public:
    virtual ~SessionListener() = default;

    // A box for the user over owner; its answer (IDOK, IDYES, ...).
    virtual int Message(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                        unsigned style) = 0;

    // The progress pop-up: shown over owner with a range from 0 to maximum
    // at 0 and a text; moved; closed.
    virtual void ShowProgress(plat::WindowHandle owner, int maximum, const std::string& text) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void CloseProgress() = 0;

    // The one-line message window ("Checking database table ..."): shown
    // with the text, and closed.
    virtual void ShowMessageInfo(plat::WindowHandle owner, const std::string& text) = 0;
    virtual void CloseMessageInfo() = 0;

    // Lets the GUI thread's waiting messages be handled.
    virtual void KeepWindowsLive() = 0;

    // The "Check Database" form, run over owner.
    virtual void OpenCheckDatabaseForm(plat::WindowHandle owner) = 0;

    // The database events left memory: windows that list them close.
    virtual void EventsGone() = 0;
    // Events changed (a list, an event's clicks or its record): the windows
    // that list or use them follow at their next turn. Told for every click
    // that joins or leaves an event, so it must be cheap.
    virtual void EventsChanged() = 0;
    // Events are stored in kind (EventKindFile, EventKindDatabase) from now on.
    virtual void StorageChanged(std::uint32_t kind) = 0;

    // Click identification, re-analysis and the on-line trains.
    // Readies the classifier of the identification scheme before a run.
    virtual void PrepareClickId(plat::WindowHandle owner) = 0;
    // Opens the click file without questions; true when it is open afterwards.
    virtual bool OpenClickFile(const std::string& path) = 0;
    // Makes section n current (the clicks in memory are written first, and
    // the bearing/time display, when open, loads the new section).
    virtual void GotoSection(std::uint32_t n) = 0;
    // Writes the changed clicks in memory to the click file (and the event
    // database, when events are kept there).
    virtual void SaveClicksInMemory() = 0;
    // Reads the current section's clicks into memory as the bearing/time
    // display loads them, when loading is possible.
    virtual void LoadSectionClicks() = 0;
    // Whether the click lies in the area marked on the bearing/time
    // display; every click does while the display is closed.
    virtual bool InMarkedArea(OldClick& click) = 0;
    // The bearing/time display, when open, draws its clicks again.
    virtual void RedrawBearingDisplay() = 0;
    // The bearing/time display, when open, draws the click again (the
    // on-line trains label it).
    virtual void RedrawClick(OldClick& click) = 0;
    // A train's 82-byte record goes to the logging program.
    virtual void SendTrain(const VCEventBase& train) = 0;
};

// The stand-in: boxes give their default button unseen, and the rest does
// nothing. A listener that answers only part derives from it.
class NoSessionWindows : public SessionListener {
public:
    int Message(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                unsigned style) override;
    void ShowProgress(plat::WindowHandle, int, const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void ShowMessageInfo(plat::WindowHandle, const std::string&) override {}
    void CloseMessageInfo() override {}
    void KeepWindowsLive() override {}
    void OpenCheckDatabaseForm(plat::WindowHandle) override {}
    void EventsGone() override {}
    void EventsChanged() override {}
    void StorageChanged(std::uint32_t) override {}
    void PrepareClickId(plat::WindowHandle) override {}
    bool OpenClickFile(const std::string&) override { return false; }
    void GotoSection(std::uint32_t) override {}
    void SaveClicksInMemory() override {}
    void LoadSectionClicks() override {}
    bool InMarkedArea(OldClick&) override { return true; }
    void RedrawBearingDisplay() override {}
    void RedrawClick(OldClick&) override {}
    void SendTrain(const VCEventBase&) override {}
};

// The installed listener (the stand-in until one is installed).
SessionListener& sessionListener();
// Installing null brings the stand-in back; the previous listener is returned.
std::shared_ptr<SessionListener> installSessionListener(std::shared_ptr<SessionListener> listener);

// The click file's life cycle: the boxes a step of the model left to show,
// one after the other over owner, through the installed listener; a box
// told already in the same list is not told again.
void tellBoxes(plat::WindowHandle owner, const plat::BoxMessages& boxes);
