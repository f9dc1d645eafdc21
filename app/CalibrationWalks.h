// The calibration update (command 124): the clicks of the current section,
// of every section of the open file, or of every click file of its folder
// that the event database holds events of are read again, and each one
// with a database event is marked changed and written to the database, so
// that the database recomputes their bearings and amplitudes with the
// present settings. The "Database Data Calibration" form chooses the scope
// (g_CalibrationUpdateScope); the file and section that were current are
// current again afterwards.
//
// The clicks are read by the bearing/time display as it loads each
// section (with their database events); a closed display is opened first,
// so that the update never acts on whatever happens to be in memory.
//
// Threads: GUI thread only; the walks block the GUI thread while they run.
#pragma once

class TSonadexMDIClient;

void CmCalibrationUpdate(TSonadexMDIClient& client);
// The update for the scope the form chose.
void RunCalibrationUpdate(TSonadexMDIClient& client);
// Every section of the open file, first to last.
void CalibrateAllSections(TSonadexMDIClient& client);
// Every click file of the open file's folder with database events, opened
// as File > Open does (its messages and the section list included).
void CalibrateFolder(TSonadexMDIClient& client);
