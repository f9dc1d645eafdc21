// Clicks the open click file could not take (a full disk, a quota, an I/O
// error) wait in memory (OldClick::WaitsForRoom) until a save finds room.
// The user hears of them once: at the first click of a run that waits (the
// run is then stopped), and again only when more wait than were told of.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/BoxMessage.h"
#include "platform/core/Message.h"

// A click of the run has just been kept to wait for room; it counts among
// those the user is told of. True when it is the first that waits: the run
// is to stop, and TellRunStoppedForRoom tells the user.
bool FirstClickWaitingForRoom();
// The file, the reason and that the run has stopped, over owner.
void TellRunStoppedForRoom(plat::WindowHandle owner);

// Writes the clicks that wait, oldest first, as far as there is room; the
// box for those that still wait (none when all went).
plat::BoxMessages StoreClicksWaitingForRoom();

// Before a new section starts in the open file: the clicks that wait are
// written first, as they belong to the section before it. False, after a
// box over owner, while some still wait.
bool StoreClicksBeforeNewSection(plat::WindowHandle owner);
