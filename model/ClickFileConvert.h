// Conversion of a click file of an old format version (below 3) into the
// current one, under the same name. The new file is written beside the old
// one under a temporary name and then renamed over it in one step, so the
// old file stays whole until the new one is complete: any failure leaves
// the original byte for byte as it was (and still open), removes the
// temporary file and tells the user.
//
// Clicks, GPS fixes, noise records and kind-5 records are copied byte for
// byte; settings records are read in the old layout (version-2 sizes and
// bit order) and written again in the current one; a record of an unknown
// kind or a record cut short ends the copy. Click headers are copied as
// they are: a version-0 file keeps its stored bearings.
//
// Threads: GUI thread (it loads the settings blocks of each section start).
#pragma once
#include "platform/core/Message.h"

// Rewrites the open click file (g_ClickFile, of format version `version`)
// in the current format; true with the new file open as g_ClickFile.
bool ConvertOldClickFile(plat::WindowHandle window, int version);
