// The main window's playback commands: the playback speed (152), device
// (155) and gain (160) and the mixer and recorder programs (159), and the
// end of a single click's playback.
//
// Threads: GUI thread only.
#pragma once

class TSonadexMDIClient;

// Puts the commands and the single click's MM_WOM_DONE into the client's table.
void InstallPlaybackCommands(TSonadexMDIClient& client);
