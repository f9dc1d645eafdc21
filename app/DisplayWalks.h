// What the walks over sections and click files (the cartwheels output, the
// calibration update) do with the bearing/time display and the application
// while they make one section after another current.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class SectionPoint;
class TSonadexMDIClient;

// The bearing/time display is open.
bool BearingDisplayOpen();
// The section becomes current; the display, when open, loads its clicks
// (UpdateDisplay with mode 2) and the status bar shows the section.
void MakeSectionCurrent(SectionPoint* section);
// The clicks in memory are no longer those the display loaded (a walk read
// others): while the display is open it loads the current section again.
void ReloadBearingDisplay();
// The 0-based place of the current section in the file's list; -1 without one.
int CurrentSectionIndex();
SectionPoint* SectionAtIndex(int index);

// The application mode while a walk runs, taken only when the program was
// idle (a walk started while something else runs leaves that mode alone)
// and given back at the end. Files are closed and opened only while the
// program is idle, as the file commands require: the walk steps out of its
// mode for each change of file.
class BusyMode {
public:
    explicit BusyMode(std::int32_t mode);
    ~BusyMode();
    BusyMode(const BusyMode&) = delete;
    BusyMode& operator=(const BusyMode&) = delete;

    // Closes the open click file as File > Close does; false when it stays open.
    bool CloseFile(TSonadexMDIClient& client) const;
    // Opens a click file as File > Open does (interactive: with its messages
    // and the section list); false when none is open afterwards.
    bool OpenFile(TSonadexMDIClient& client, const std::string& path, bool interactive) const;

private:
    bool idleAround(const std::function<void()>& change) const;

    bool taken_;
    std::int32_t mode_;
};
