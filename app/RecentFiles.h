// The recent-files list: the last ten click files opened or saved, newest
// first, kept in section [Recent File List] of the main ini file.
//
// Threads: GUI thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RecentFiles {
public:
    RecentFiles(std::string iniFileName, std::size_t maxEntries);

    // Puts the name first (moving it up when it is already listed) and drops
    // the oldest beyond the maximum; 0, or why the ini file could not be
    // written (an errno value). A name the ini file cannot give back as it
    // is (one with a line break, or blanks at its ends) is left out: the
    // list stays as it was.
    int Add(const std::string& fileName);
    // The ini file the list is kept in.
    std::string IniPath() const;
    std::vector<std::string> Entries() const;
    // The file name of an entry (0 newest), empty when there is none.
    std::string GetMenuText(std::size_t index) const;
    // The File menu's lines of the entries, newest first: "&1 /path/file.clk"
    // and so on ("1&0" for the tenth); an '&' of a name is shown as such.
    std::vector<std::string> MenuTexts() const;

private:
    std::string iniFileName_;
    std::size_t maxEntries_;
};
