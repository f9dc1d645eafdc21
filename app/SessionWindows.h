// The windows' side of the session (session/SessionListener.h): boxes,
// the progress pop-up, the message window, the message pump, the forms and
// the tool bar the databases use, the windows that show events following
// their changes, and the click types of the identification settings; and
// for the re-analysis the classifier, the main window's file and section
// commands and the bearing/time display's marked area and redraw.
//
// Threads: GUI thread only; installed once at start.
#pragma once
#include <memory>

class SessionListener;

// Installs the windows' listener; returns what was installed before.
std::shared_ptr<SessionListener> InstallSessionWindows();
