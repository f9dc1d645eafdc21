// Which format versions a click file may have, and the conversion of a
// click file of an old format version (0 to 2) into the current one, under
// the same name. Versions 3 to the current one are read as they are; any
// other version byte (negative, or above the current version) belongs to
// no click file this program knows: such a file is neither opened nor
// changed.
//
// The converted file is written beside the old one under a temporary name
// and then renamed over it in one step, so the old file stays whole until
// the new one is complete: any failure leaves the original byte for byte
// as it was (and still open), removes the temporary file and tells the
// user (through the caller's asker: nothing here shows a box itself).
//
// Clicks, GPS fixes, noise records and kind-5 records are copied byte for
// byte; settings records are read in the old layout (version-2 sizes and
// bit order) and written again in the current one. A record of an unknown
// kind or a record cut short stops the conversion before anything is
// replaced: the records after it would be lost without a word, so the
// original stays as it was and the user is told at which offset the copy
// stopped. Click headers are copied as they are: a version-0 file keeps
// its stored bearings.
//
// Threads: GUI thread (it loads the settings blocks of each section start).
#pragma once
#include "platform/core/BoxMessage.h"

// What opening a click file of a format version takes.
enum class FormatVersionHandling { ReadAsItIs, Convert, Refuse };
FormatVersionHandling HandlingOfFormatVersion(int version);

// The box that tells the user that the open click file (g_ClickFile) is of
// no known format version.
plat::BoxMessage UnknownFormatVersion(int version);

// Rewrites the open click file (g_ClickFile, of format version `version`)
// in the current format; true with the new file open as g_ClickFile. What
// the user must be told goes to ask when it happens.
bool ConvertOldClickFile(const plat::BoxAsker& ask, int version);
