// The run of the bulk sound file analysis, without its form: the sound
// files of a folder in the order the run takes them, which file comes
// next, the files the main window skipped with its reasons, and a stop.
// The form (identification/BulkSoundFiles.h) asks the main window to
// analyse each file this names and shows the progress.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The form's choices, kept for the whole run of the program.
struct BulkSoundFileChoices {
    std::string inputFolder;
    std::string outputFolder;
    bool firstUse = true;
    bool playback = false;
    std::int32_t lastPosition = 0;   // tenths of a second
};
extern BulkSoundFileChoices g_BulkSoundFileChoices;

// The sound files of the folder as the run takes them, depth first: its own
// "*.wav" files, then its "*.aif" files, then those of each sub-folder
// when asked; full paths.
std::vector<std::string> ListSoundFiles(const std::string& folder, bool subFolders);

// Seconds as "hh:mm:ss".
std::string HoursMinutesSeconds(std::int64_t seconds);

// Makes the folder the one new click files go to; false, with the setting
// unchanged, for a name longer than the settings' folder field holds (258
// bytes and its terminating zero).
bool SetClickFolder(const std::string& folder);

class BulkSoundRun {
public:
    // A new run over the sound files of the folder; their number. With
    // none, only the list is emptied.
    int Start(const std::string& folder, bool subFolders);
    // The file to analyse next, counted as started; null once every file
    // was started or the run was stopped.
    const std::string* NextFile();
    // The file in hand was skipped, for the reason (empty when none was given).
    void FileSkipped(const std::string& reason);
    // No file starts after the one in hand.
    void Stop() { continue_ = false; }

    const std::vector<std::string>& Files() const { return files_; }
    // Files started so far.
    int Started() const { return next_; }
    // The names of the skipped files.
    const std::vector<std::string>& SkippedFiles() const { return skipped_; }
    // "Skipped: " and each skipped name with its reason.
    std::string SkippedText() const;

private:
    std::vector<std::string> files_;
    std::vector<std::string> skipped_;
    std::vector<std::string> skippedNotes_;   // each skipped name with its reason
    std::int32_t next_ = 0;
    bool continue_ = false;
};
