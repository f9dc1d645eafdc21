/*
 * Keeps the list in the ini file alone; the object holds just the file's name and the limit. Each
 * query reads the entries afresh, and Add() reads them, reorders them in memory and writes the
 * slots back. Menu lines are built from the same reading, so their order matches the indexes
 * GetMenuText() takes.
 */
#include "app/RecentFiles.h"

#include "platform/files/IniFile.h"
#include "platform/files/SettingsFolder.h"

#include <algorithm>
#include <cerrno>

namespace {
constexpr const char* Section = "Recent File List";
// Keys count from 1 and indexes from 0, so index 0 is "File1".
std::string Key(std::size_t index) { return "File" + std::to_string(index + 1); }

// A value the ini file gives back as it was written: on one line, and
// without blanks at its ends (the reader trims them).
bool IniCanHold(const std::string& name)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // front() and back() need a non-empty name; Add() tests for that first.
    return name.find_first_of("\r\n") == std::string::npos && !blank(name.front()) && !blank(name.back());
}
} // namespace

RecentFiles::RecentFiles(std::string iniFileName, std::size_t maxEntries)
    : iniFileName_(std::move(iniFileName)), maxEntries_(maxEntries)
{
}

std::vector<std::string> RecentFiles::Entries() const
{
    plat::IniFile ini(plat::settingsFile(iniFileName_));
    std::vector<std::string> entries;
    // Empty slots are skipped, so with "File2" missing, "File3" becomes the second entry.
    for (std::size_t i = 0; i < maxEntries_; ++i)
        if (std::string name = ini.readString(Section, Key(i)); !name.empty())
            entries.push_back(std::move(name));
    return entries;
}

std::string RecentFiles::IniPath() const { return plat::settingsFile(iniFileName_).string(); }

int RecentFiles::Add(const std::string& fileName)
{
    if (fileName.empty() || !IniCanHold(fileName))
        return 0;
    std::vector<std::string> entries = Entries();
    // Taking the name out first keeps it listed once: adding C to A, B, C gives C, A, B. The match
    // is exact, case included.
    entries.erase(std::remove(entries.begin(), entries.end(), fileName), entries.end());
    entries.insert(entries.begin(), fileName);
    if (entries.size() > maxEntries_)
        entries.resize(maxEntries_);
    plat::IniFile ini(plat::settingsFile(iniFileName_));
    // Goes through all slots, not just the filled ones, so that no old name stays behind in a slot
    // the list no longer uses.
    for (std::size_t i = 0; i < maxEntries_; ++i) {
        const bool written =
            i < entries.size() ? ini.writeString(Section, Key(i), entries[i]) : ini.removeKey(Section, Key(i));
        // EIO stands in when errno is 0, since returning 0 would report success.
        if (!written)
            return errno != 0 ? errno : EIO;
    }
    return 0;
}

std::string RecentFiles::GetMenuText(std::size_t index) const
{
    std::vector<std::string> entries = Entries();
    return index < entries.size() ? entries[index] : std::string();
}

std::vector<std::string> RecentFiles::MenuTexts() const
{
    std::vector<std::string> texts;
    for (const std::string& name : Entries()) {
        // Entry 10 gives "1" followed by "&0", entry 12 "1&2".
        const std::size_t number = texts.size() + 1;
        // "&1" .. "&9", then "1&0" ...: the access key is the last digit.
        std::string text = number < 10 ? std::string() : std::to_string(number / 10);
        text.append("&").append(std::to_string(number % 10)).append(" ");
        for (char c : name)
            text += c == '&' ? std::string("&&") : std::string(1, c);
        texts.push_back(std::move(text));
    }
    return texts;
}
