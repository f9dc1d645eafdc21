/*
 * Keeps the current scheme in one file-local integer behind two functions.
 */
#include "model/NightDayScheme.h"

namespace {

int g_Scheme = SchemeDay;

} // namespace

int NightDayScheme() { return g_Scheme; }

void StoreNightDayScheme(int scheme) { g_Scheme = scheme; }
