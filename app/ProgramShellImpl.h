// The program's side of the shell (session/ProgramShell.h): the application
// object (g_App) and the main window (g_MainWindow) while they exist.
//
// Threads: GUI thread only; installed once at start.
#pragma once
#include <memory>

class ProgramShell;

// Installs the program's shell; returns what was installed before.
std::shared_ptr<ProgramShell> InstallProgramShell();
