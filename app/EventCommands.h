// The main window's commands about events: where they are stored (the click
// file or the event database), the click-identification, re-analysis,
// bulk-analysis, event-manager and database-check forms, opening the event
// database file, copying event membership between the click file and the
// database, and the two web pages.
//
// Threads: GUI thread only.
#pragma once
#include <string>

class TSonadexMDIClient;

// Puts the commands into the client's table.
void InstallEventCommands(TSonadexMDIClient& client);

// The web pages the program was built with (empty: none).
std::string MakerWebPage();
std::string OnlineHelpPages();
