// What the program calls of the identification subsystem at start and
// shut-down: installing it (the classification of new clicks,
// ClickClassifier.h, and the event database's answers to the command
// enablers), making the click identification settings, and closing the
// Matlab engine (MatlabEngine.h).
//
// GUI thread only; the entry routine starts it before it builds the
// application object.
#pragma once

void InstallIdentification();
// InstallIdentification, then the one g_ClickIdSettings object of the run
// (it loads "SDXClickID.ini"); never deleted.
void StartIdentification();
// Closes the Matlab engine when one is open.
void CloseMatlabEngine();
