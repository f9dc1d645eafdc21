// Helpers of the GUI layer's tests: one toolkit application per process
// (made by the environment in GuiTestEnvironment.cpp), waiting while the
// toolkit's loop runs, and finding the widgets behind our windows.
#pragma once
#include "platform/core/Message.h"

#include <QAction>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>

namespace guitest {

// Runs the toolkit's loop (and so the message core's GUI pump) until the
// predicate holds or the time is up; returns the predicate.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Runs the toolkit's loop for a while.
void runFor(std::chrono::milliseconds time);

QWidget* widgetOf(plat::WindowHandle window);
// The action of a command id among the window's menus and tool bars.
QAction* findAction(plat::WindowHandle frame, std::uint32_t id);

} // namespace guitest
