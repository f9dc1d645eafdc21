/*
 * Keeps the books of a batch over a folder's sound files. Start lists the files and clears the
 * notes of the run before; NextFile then hands out one path at a time, and FileSkipped,
 * FileCrowded and FileEnded record what became of the file handed out last. End turns the notes
 * into the closing texts. A stop only keeps NextFile from handing out more, so the file in hand is
 * still to be reported.
 */
#include "session/BulkSoundRun.h"

#include "model/FolderFiles.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"

#include <cstdio>
#include <filesystem>

BulkSoundFileChoices g_BulkSoundFileChoices;

namespace {

// The output folder goes into the 260-byte folder field of FileOptionParams
// with its terminating zero.
constexpr std::size_t kLongestFolder = 258;

// Each level appends to the same list, so the files stay in the order in which the folders are
// visited.
void AddFolder(std::vector<std::string>& files, const std::string& folder, bool subFolders)
{
    for (const char* pattern : {"*.wav", "*.aif"})
        for (const std::string& name : MatchingFileNames(folder, pattern))
            files.push_back(PathInFolder(folder, name));
    if (subFolders)
        for (const std::string& name : SortedSubFolders(folder))
            AddFolder(files, PathInFolder(folder, name), true);
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The items one after the other, ", " between them.
std::string Listed(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

} // namespace

std::vector<std::string> ListSoundFiles(const std::string& folder, bool subFolders)
{
    std::vector<std::string> files;
    AddFolder(files, folder, subFolders);
    return files;
}

std::string HoursMinutesSeconds(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    // Hours do not wrap at 24: 90061 seconds gives "25:01:01".
    return CFormat("%2.2lld:%2.2lld:%2.2lld", static_cast<long long>(seconds / 3600),
                   static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

bool SetClickFolder(const std::string& folder)
{
    // Tested first because snprintf would cut a longer name and the setting would then name
    // another folder.
    if (folder.size() > kLongestFolder)
        return false;
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    return true;
}

int BulkSoundRun::Start(const std::string& folder, bool subFolders)
{
    files_ = ListSoundFiles(folder, subFolders);
    if (files_.empty())
        return 0;
    next_ = 0;
    skipped_.clear();
    skippedNotes_.clear();
    written_.clear();
    analysed_ = 0;
    stoppedNote_.clear();
    crowdedNotes_.clear();
    // Before the first Start this is false, so a new object counts as stopped and NextFile gives
    // null.
    continue_ = true;
    return static_cast<int>(files_.size());
}

const std::string* BulkSoundRun::NextFile()
{
    if (next_ >= static_cast<int>(files_.size()) || !continue_)
        return nullptr;
    // next_ moves past the file as it is handed out, which is why the reports look at next_ - 1.
    // The pointer reaches into files_ and holds only until the next Start replaces the list.
    return &files_[static_cast<std::size_t>(next_++)];
}

void BulkSoundRun::FileSkipped(const std::string& reason)
{
    // No file was handed out yet, and next_ - 1 would be -1.
    if (next_ == 0)
        return;
    skipped_.push_back(FileNameOf(files_[static_cast<std::size_t>(next_ - 1)]));
    skippedNotes_.push_back(reason.empty() ? skipped_.back() : skipped_.back() + " (" + reason + ")");
}

std::string BulkSoundRun::SkippedText() const
{
    return "Skipped: " + Listed(skippedNotes_);
}

void BulkSoundRun::FileEnded(const std::string& clickFile)
{
    if (next_ == 0)
        return;
    // A saved click file is listed even when a stop cut its recording short.
    if (!clickFile.empty())
        written_.push_back(clickFile);
    // The stop is judged when the file ends: stopped during the third file, with none skipped, the
    // run counts two as analysed and the third gets the note.
    if (!Stopped()) {
        ++analysed_;
        return;
    }
    const std::string name = FileNameOf(files_[static_cast<std::size_t>(next_ - 1)]);
    stoppedNote_ = "Stopped during " + name + ": " +
                   (clickFile.empty() ? "its click file is open and not saved"
                                      : FileNameOf(clickFile) + " holds its clicks up to the stop");
}

void BulkSoundRun::FileCrowded(std::uint32_t count)
{
    if (next_ == 0 || count == 0)
        return;
    crowdedNotes_.push_back(FileNameOf(files_[static_cast<std::size_t>(next_ - 1)]) + " " + std::to_string(count) +
                            (count == 1 ? " click" : " clicks"));
}

BulkSoundRun::EndTexts BulkSoundRun::End() const
{
    EndTexts texts;
    texts.headline = Stopped() ? "Batch stopped" : "Batch ended";
    // After a stop the counts need not add up to the total: "2 of 5 recordings analysed, 0
    // skipped" is a valid result.
    texts.counts = CFormat("%d of %d recordings analysed, %d skipped", analysed_,
                           static_cast<int>(files_.size()), static_cast<int>(skipped_.size()));
    std::vector<std::string> lines;
    if (written_.empty()) {
        lines.push_back("No click file written");
    } else {
        std::vector<std::string> names;
        for (const std::string& path : written_)
            names.push_back(FileNameOf(path));
        // The folder is named once, from the first path, and the other files appear by name alone,
        // so the line relies on one output folder for the whole run.
        lines.push_back("Click files written to " + std::filesystem::path(written_.front()).parent_path().string() +
                        ": " + Listed(names));
    }
    if (!skippedNotes_.empty())
        lines.push_back(SkippedText());
    if (!stoppedNote_.empty())
        lines.push_back(stoppedNote_);
    if (!crowdedNotes_.empty())
        lines.push_back("Clicks not stored one to a record with their own delay: " +
                        Listed(crowdedNotes_));
    // The report is empty only before the first line, so newlines stand between lines and none at
    // the end.
    for (const std::string& line : lines)
        texts.report += (texts.report.empty() ? "" : "\n") + line;
    return texts;
}
