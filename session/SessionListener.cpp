/*
 * Keeps the one listener the session talks to and shows the boxes of a model step through it.
 */
#include "session/SessionListener.h"

#include "model/ServiceSlot.h"
#include "platform/core/Seams.h"

#include <algorithm>

int NoSessionWindows::Message(plat::WindowHandle, const std::string&, const std::string&, unsigned style)
{
    return plat::defaultAnswer(style);
}

namespace {

ServiceSlot<SessionListener, NoSessionWindows>& slot()
{
    // Built at the first call, so it is ready however early another file asks for the listener.
    static ServiceSlot<SessionListener, NoSessionWindows> listener;
    return listener;
}

} // namespace

SessionListener& sessionListener() { return slot().Get(); }

std::shared_ptr<SessionListener> installSessionListener(std::shared_ptr<SessionListener> listener)
{
    return slot().Install(std::move(listener));
}

void tellBoxes(plat::WindowHandle owner, const plat::BoxMessages& boxes)
{
    // The search ends just before this box, so it returns the box itself only when no equal one
    // precedes it: A, B, A is shown as A, B.
    for (auto box = boxes.begin(); box != boxes.end(); ++box)
        if (std::find(boxes.begin(), box, *box) == box)
            sessionListener().Message(owner, box->text, box->caption, box->style);
}
