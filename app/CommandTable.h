// The rest of the main window client's response table: the commands it
// passes on to the display windows, the command enablers, and the messages
// it takes without acting on them. The other entries come with their
// handlers (the click-file commands, run control, the detector's messages,
// the display windows, the settings commands, external control).
//
// Threads: GUI thread only.
#pragma once

class TSonadexMDIClient;

// Run while the client is built. The enablers look for the handlers each
// time they run, so the order of the pieces does not matter.
void InstallCommandTable(TSonadexMDIClient& client);
