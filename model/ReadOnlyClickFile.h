// A click file that can be read but not written (no write permission, a
// read-only file system or medium) is opened for viewing: its stream reads
// only, and every command that would write to it is refused with one
// message naming the file, so the file stays as it is.
//
// GUI thread only (the open click file's thread).
#pragma once
#include "platform/core/BoxMessage.h"

// Whether the open click file may only be read.
bool ClickFileReadOnly();
// The refusal of a change to the open click file, naming it.
plat::BoxMessage ReadOnlyClickFileBox();
// Whether a command may write to the open click file: true with no file
// open; false, with the refusal for the caller to show, while it may only
// be read.
plat::WithBoxes<bool> ClickFileWritable();
// The same for click labels, events and click marks: they go to the click
// file while events are stored there, and to the event database otherwise.
plat::WithBoxes<bool> ClickLabelsWritable();
