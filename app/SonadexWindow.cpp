/*
 * Hands parent and title to the base; the destructor runs destroy() itself.
 */
#include "app/SonadexWindow.h"

TSonadexWindow::TSonadexWindow(plat::Window* parent, const std::string& title) : plat::Window(parent, title) {}

TSonadexWindow::~TSonadexWindow() { destroy(); }
