/*
 * Settles the client window before the base class is constructed, so that plat::MdiChild is never
 * handed a null one, and destroys the window from the derived destructor.
 */
#include "app/SonadexMDIChild.h"

#include "app/SonadexWindow.h"

namespace {

std::unique_ptr<plat::Window> ClientOrPlain(std::unique_ptr<plat::Window> clientWindow)
{
    if (clientWindow)
        return clientWindow;
    return std::make_unique<TSonadexWindow>();
}

} // namespace

TSonadexMDIChild::TSonadexMDIChild(plat::MdiClient& client, const std::string& title,
                                   std::unique_ptr<plat::Window> clientWindow)
    : plat::MdiChild(client, title, ClientOrPlain(std::move(clientWindow)))
{
}

TSonadexMDIChild::~TSonadexMDIChild() { destroy(); }
