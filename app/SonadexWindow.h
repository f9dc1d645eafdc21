// The plain window a display window places inside itself as its client area
// when it brings none of its own.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Window.h"

#include <string>

class TSonadexWindow : public plat::Window {
public:
    explicit TSonadexWindow(plat::Window* parent = nullptr, const std::string& title = {});
    // Destroys the window before the base class goes.
    ~TSonadexWindow() override;
};
