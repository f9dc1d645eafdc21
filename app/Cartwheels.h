// The cartwheels output (command 8): the statistics of each event type code
// of each section in a chosen range (one section, chosen sections, every
// section of the file, or every click file of the file's folder) written
// to a text file. The folder walk also lists the click files it processed
// in "FileList.txt" beside them. The file and section that were current
// when it started are current again when it ends.
//
// Threads: GUI thread only; the walks block the GUI thread while they run.
#pragma once

class BusyMode;
class TSonadexMDIClient;
class TextOutputFile;
struct CartwheelRange;

void CartwheelsOutput(TSonadexMDIClient& client);

// Sections first to last of the open file (range modes 1 to 3).
void CartwheelsOverSections(TSonadexMDIClient& client, const CartwheelRange& range, TextOutputFile& out);
// Every section of every click file of the open file's folder (range mode
// 0), inside the walk that keeps the program busy.
void CartwheelsOverFolder(TSonadexMDIClient& client, TextOutputFile& out, const BusyMode& walk);
