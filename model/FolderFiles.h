// The files of a folder as the walks over click files see them: the names
// of its plain files in byte order, so that what the walks write never
// depends on the order the file system keeps.
//
// Threads: any thread.
#pragma once
#include <optional>
#include <string>
#include <vector>

// Nothing when the folder cannot be read ("" is the process's current folder).
std::optional<std::vector<std::string>> SortedFileNames(const std::string& folder);

// The folder and a name in it as one path (the name alone without a folder).
std::string PathInFolder(const std::string& folder, const std::string& name);

// The name in lower case (ASCII letters only, as the click-file names are).
std::string LowerCase(std::string name);

// The plain files of the folder whose names match the pattern ("*.wav"),
// letters compared without regard to case as on the systems recordings
// come from; names beginning with "." never match. In byte order; empty
// when the folder cannot be read.
std::vector<std::string> MatchingFileNames(const std::string& folder, const std::string& pattern);

// The sub-folders of the folder in byte order, without those whose names
// begin with "." and without symbolic links, so that a link back to a
// parent never makes a walk go round for ever.
std::vector<std::string> SortedSubFolders(const std::string& folder);
