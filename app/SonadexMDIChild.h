// Base of every display window of the program: an MDI child of the main
// window's client. A child constructed without a client window gets a plain
// TSonadexWindow that fills its frame.
//
// Each kind of display window has one pointer that is set while the window
// exists (see DisplayWindows.h); the window clears it when it is destroyed,
// also when the user closes it, so a null pointer always means "closed".
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/MdiChild.h"

#include <memory>
#include <string>

class TSonadexMDIChild : public plat::MdiChild {
public:
    TSonadexMDIChild(plat::MdiClient& client, const std::string& title,
                     std::unique_ptr<plat::Window> clientWindow = {});
    // Destroys the window before the base class goes.
    ~TSonadexMDIChild() override;
};
