#include "session/ClicksWaitingForRoom.h"

#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/WriteFailure.h"
#include "session/ClickFileSession.h"
#include "session/SessionListener.h"

namespace {

// The file as the user finds it: a new file is told by the name it gets at
// the run's stop, not by its temporary one.
const std::string& ClickFileName() { return g_ClickFileFinalName; }

int LastWriteError() { return g_ClickFile ? g_ClickFile->lastError() : 0; }

void Tell(plat::WindowHandle owner, const plat::BoxMessage& box)
{
    sessionListener().Message(owner, box.text, box.caption, box.style);
}

} // namespace

bool FirstClickWaitingForRoom()
{
    // The box of the run's stop speaks of every click the run leaves waiting.
    ++clickFileState().unsavableTold;
    return OldClick::WaitingForRoom() == 1;
}

void TellRunStoppedForRoom(plat::WindowHandle owner)
{
    Tell(owner, ClicksWaitingForRoom(ClickFileName(), LastWriteError(), 0));
}

plat::BoxMessages StoreClicksWaitingForRoom()
{
    const std::size_t waiting = OldClick::StoreWaiting();
    if (waiting == 0)
        return {};
    return {ClicksWaitingForRoom(ClickFileName(), LastWriteError(), waiting)};
}

bool StoreClicksBeforeNewSection(plat::WindowHandle owner)
{
    const plat::BoxMessages waiting = StoreClicksWaitingForRoom();
    clickFileState().unsavableTold = OldClick::WaitingForRoom();
    for (const plat::BoxMessage& box : waiting)
        Tell(owner, box);
    return waiting.empty();
}
