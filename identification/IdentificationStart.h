// What the application frame calls of the identification subsystem at start
// and shut-down (model/IdentificationServices.h): making the click
// identification settings, and closing the event database and the Matlab
// engine (MatlabEngine.h). Installing it also installs the classification
// of new clicks (ClickClassifier.h) and the event database's answers to the
// command enablers.
//
// GUI thread only; install before the entry routine makes the settings.
#pragma once

void InstallIdentification();
