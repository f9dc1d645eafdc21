#include "acquisition/CbLibrary.h"

bool LoadCbw() { return false; }
void UnloadCbw() {}
bool CbwLoaded() { return false; }
