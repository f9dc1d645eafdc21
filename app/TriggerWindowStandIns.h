// The first- and second-level trigger windows as the main window reaches
// them (g_TriggerWindow, g_SecondLevelWindow).
#pragma once
#include "acquisition/RealTimeAnal.h"
#include "acquisition/T2Display.h"
