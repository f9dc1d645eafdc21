// What the re-analysis does through the main window: let waiting messages
// through, go to a section, open a click file quietly.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <string>

// The toolkit's waiting events (painting, the form's Cancel) and every
// waiting message of the program are handled, then it returns.
void PumpWaitingMessagesViaClient();
// Makes section n current (the clicks in memory are written first, and the
// bearing/time display, when open, loads the new section).
void GotoSection(std::uint32_t n);
// Opens the click file without questions; true when that file is open
// afterwards.
bool OpenClickFile(const std::string& path);
// Writes the changed clicks in memory to the click file (and the event
// database, when events are kept there).
void SaveClicksInMemory();
// The main window's "Fi&lters and FFT's..." (command 82), sent: it returns
// once the operator has left the editor.
void PostFiltersCommand();
