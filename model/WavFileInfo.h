// Where to look for a WAV input file that is not where the settings say:
// section [WAVFileInfo] of the main ini file (IniFileName()), keys
// "search", "AlternateLocation" and "searchSubFolders".
//
// GUI thread only.
#pragma once
#include <string>

struct WAVFileInfo {
    // The defaults, then the ini section.
    WAVFileInfo();

    bool search = false;
    std::string alternateLocation;        // default: the default click folder
    bool searchSubFolders = true;
};

// Reads the three keys; a missing key keeps the record's present value.
void ReadWavFileInfo(WAVFileInfo& info);
// Writes the three keys; false when the ini file cannot be written.
bool WriteWavFileInfo(const WAVFileInfo& info);

extern WAVFileInfo g_WavFileInfo;
