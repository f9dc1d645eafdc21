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
    // The file in hand is over: its click file was saved at path, or it
    // was not saved (empty). After a stop the file counts as stopped, not
    // as analysed.
    void FileEnded(const std::string& clickFile);
    // The run of the file in hand found `count` clicks that came closer to
    // the next than the trigger could store one to a record (0: none).
    void FileCrowded(std::uint32_t count);
    // No file starts after the one in hand.
    void Stop() { continue_ = false; }
    bool Stopped() const { return !continue_; }

    const std::vector<std::string>& Files() const { return files_; }
    // Files started so far.
    int Started() const { return next_; }
    // The names of the skipped files.
    const std::vector<std::string>& SkippedFiles() const { return skipped_; }
    // "Skipped: " and each skipped name with its reason.
    std::string SkippedText() const;

    // What the form says once the run is over: whether it ended or was
    // stopped, how many recordings were analysed and skipped, and the click
    // files written, the skipped files, a file left unsaved by a stop and
    // the recordings whose clicks were not all stored one to a record, each
    // with its count.
    struct EndTexts {
        std::string headline;
        std::string counts;
        std::string report;
    };
    EndTexts End() const;

private:
    std::vector<std::string> files_;
    std::vector<std::string> skipped_;
    std::vector<std::string> skippedNotes_;   // each skipped name with its reason
    std::vector<std::string> written_;        // the click files written, full paths
    int analysed_ = 0;                        // recordings analysed to their end
    std::string stoppedNote_;                 // the recording a stop ended, and its click file
    std::vector<std::string> crowdedNotes_;   // each recording with crowded clicks, and their count
    std::int32_t next_ = 0;
    bool continue_ = false;
};
