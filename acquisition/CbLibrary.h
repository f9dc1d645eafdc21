// The ComputerBoards board library, loaded at start when present. This build
// has no board support: the library is never loaded.
//
// Threads: GUI thread (load at start, unload at exit).
#pragma once

bool LoadCbw();
void UnloadCbw();
bool CbwLoaded();
