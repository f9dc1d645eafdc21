// The section list of an opened click file, shown modally when the file
// holds two or more sections, with its final signature. Until the section
// dialogs are built it shows nothing and leaves the first section current.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

// The dialog's result: 1 (OK).
int Navigate(plat::WindowHandle parent);
