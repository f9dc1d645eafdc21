// The cartwheels statistics of one section: for each event type code 1 to
// 24, the count of its clicks (echoes and clicks of no code left out), the
// time of the first, and the mean and spread of bearing, inter-click
// interval and amplitude, one text line per code. The sums are kept in
// double precision, so that the spreads of a long section are not lost in
// rounding, and a variance that rounding leaves below 0 counts as 0.
//
// Threads: GUI thread only (the clicks are read from the open click file).
#pragma once
#include "platform/core/Clock.h"
#include "platform/core/Message.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SectionPoint;

// What one code's clicks of a section come to; intervals in samples.
struct CodeStatistics {
    int code = 0;
    int count = 0;
    std::uint32_t firstStart = 0;
    double meanBearing = 0, bearingSpread = 0;
    double meanInterval = 0, intervalSpread = 0;
    double meanAmplitude = 0, amplitudeSpread = 0;
};

class SectionStatistics {
public:
    // One click, in time order; a code outside 1..24 counts nowhere.
    void Add(int code, std::uint32_t startSample, double bearing, double amplitude);
    // The codes with clicks, in code order.
    std::vector<CodeStatistics> Results() const;

private:
    struct Sums {
        int count = 0;
        std::uint32_t first = 0;
        std::uint32_t previous = 0;
        double bearing = 0, bearing2 = 0;
        double interval = 0, interval2 = 0;
        double amplitude = 0, amplitude2 = 0;
    };
    std::array<Sums, 25> sums_{};   // by code; 0 unused
};

// The output line of a code: the section's start date (year less 1900) and
// time, the statistics (times in seconds at the sample rate, amplitudes as
// a fraction of full scale), the click file and the section number.
std::string CartwheelsLine(const CodeStatistics& statistics, const plat::SystemTime& sectionStart, double sampleRate,
                           const std::string& clickFile, int sectionNumber);

// Replaces the clicks in memory by those of the section, read from the open
// click file (changed clicks are written first; when one cannot be, nothing
// is replaced). False, after "No sensible start to file section !" when the
// section's record is not a section start, or when nothing could be read.
bool LoadSectionClicksForStatistics(const SectionPoint& section, plat::WindowHandle owner);

// The lines of one section (loaded as above), numbered as given.
std::string WriteCartwheelsSection(const SectionPoint& section, int number, plat::WindowHandle owner);
