// Opening a click file: the scan that reads it once from end to end into
// the list of sections (SectionPoint), each section's seek index
// (ClickPoint), the GPS fixes (GPSTHING) and the tracked clicks of the map
// (PlotThing), and that repairs a section whose length was never written
// because the program stopped during recording: its duration becomes the
// end of its last click.
//
// The scan keeps every complete record. A record cut short, or bytes that
// begin no record (ClickHeader::BeginsARecord: an unknown kind, a click
// without samples such as the zeros a crash can leave, a record of one kind
// changed into another), end what can be read there; the scan then looks
// for the next section start a little way on (ClickFileGaps.h) and goes on
// from it. The user is told once what was not read: the file's name, the
// byte where reading stopped and how much was left. The stream is told
// which bytes the scan read, so that nothing else is later read as
// records, and whether the scan met damage (it skipped bytes, or a click's
// fields were out of range), so that opening the file writes nothing into
// it: the file stays byte for byte as it was. Clicks and GPS fixes before the first section start
// belong to no section and are passed over.
//
// The scan shows no message box itself: what it must tell or ask the user
// goes to the caller's asker at the moment it arises, and the answer comes
// back from it.
//
// Threads: GUI thread (it reads the settings blocks of every section start
// into the globals and shows the progress pop-up).
#pragma once
#include "platform/core/BoxMessage.h"

#include <functional>

class ClickFileStream;

// Scans the open click file (g_ClickFile). Files of a format version below
// 3 are converted first: when interactive the user is asked ("Old file
// format %d Convert file ?"); Cancel closes the file's handle and gives
// false. A version byte that is negative or above the current version is
// reported and gives false, with nothing read or changed. True when the
// file stays usable. The caller empties the lists of a previous file first.
bool AnalyseClickFile(const plat::BoxAsker& ask, bool interactive);

// The scan proper over an open click file whose header has been read: every
// record from offset 18 on. Interactive: a crashed section is reported.
// Counts the click records into g_FileClickCount. Any file, also one made
// from bytes in memory (the fuzz target does so).
void ScanClickFile(ClickFileStream& file, const plat::BoxAsker& ask, bool interactive);

// Where the scan sets the application mode during a conversion (8192, then
// 4096); the application installs it. None: the mode is left alone.
void InstallScanModeSetter(std::function<void(int)> setMode);
