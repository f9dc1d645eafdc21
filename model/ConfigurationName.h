// The configuration name given on the command line ("-n name") and the
// names derived from it: the main ini file, the defaults file, the local
// defaults file and the main window title. Without a name the plain names
// are used.
//
// Set on the GUI thread while the command line is read, before any window
// exists; read from the GUI thread.
#pragma once
#include <string>

// Keeps name (the last call wins) and reads [WAVFileInfo] again from the
// ini file of that configuration.
void SetConfigurationName(const std::string& name);
const std::string& ConfigurationName();

std::string IniFileName();            // "VelmoraClick.ini" / "VelmoraClick_<name>.ini"
std::string DefaultsFileName();       // "SDXDefs.dat" / "SDXDefs_<name>.dat"
std::string LocalDefaultsFileName();  // "LocalVCDefs.dat" / "LocalVCDefs_<name>.dat"
std::string MainWindowTitle();        // "Velmora Click" / "Velmora Click - <name>"
