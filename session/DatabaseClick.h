// Tracked clicks of other files and sections, read from the event database
// for the map (ReadTrackedClicksFromDatabase): one DatabaseClick per row, in
// a list in the order they were read, until the next read or until the
// database closes.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>
#include <string>

class TOfflineEvent;

class DatabaseClick {
public:
    // Appended at the end of the list.
    DatabaseClick();
    // Unlinked from the list.
    ~DatabaseClick();
    DatabaseClick(const DatabaseClick&) = delete;
    DatabaseClick& operator=(const DatabaseClick&) = delete;

    DatabaseClick* GetNext() const { return next_; }

    std::uint32_t EventId = 0;
    TOfflineEvent* Event = nullptr;   // null when that event is not in memory
    std::string File;
    std::uint32_t Section = 0;
    plat::SystemTime Time{};          // from the row's "Date" text
    double DateNum = 0.0;
    double Angle = 0.0;
    double Amplitude = 0.0;
    double FilteredAmplitude = 0.0;
    std::int32_t Type = 0;
    std::uint8_t Coda = 0, Tracked = 0, Echo = 0, Creak = 0, Clang = 0, Slow = 0;

private:
    DatabaseClick* next_ = nullptr;
    DatabaseClick* previous_ = nullptr;
};

DatabaseClick* FirstDatabaseClick();
int CountDatabaseClicks();
void DeleteAllDatabaseClicks();
