/*
 * Every call loads and parses the file afresh, so an object holds only its path and sees changes
 * made by others. Writes go through edit, which holds one process-wide mutex from the load to the
 * replacement; otherwise two threads could start from the same text and one change would be lost.
 * Reads take no lock, since the file is swapped whole.
 */
#include "platform/files/IniFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/IniText.h"
#include "platform/files/SettingsFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

namespace plat {
namespace {

// Read-modify-write of ini files by the threads of this process, one at a time.
std::mutex& writeMutex()
{
    // Never destroyed, so an edit made while the program's static objects are being torn down
    // still finds it.
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

IniText load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // A missing file gives an empty text: reads then return their fallback, and a first write
    // starts from nothing.
    contents << in.rdbuf();
    return IniText(contents.str());
}

bool oneLine(const std::string& text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

// Applies an edit and writes the file when the edit changed something.
bool edit(const std::filesystem::path& path, const std::function<bool(IniText&)>& change)
{
    std::lock_guard lock(writeMutex());
    IniText text = load(path);
    if (!change(text))
        return true;
    return writeFileAtomically(path, text.contents());
}

} // namespace

// An empty path stays empty instead of becoming the settings folder itself.
IniFile::IniFile(std::filesystem::path path)
    : path_(path.is_relative() && !path.empty() ? settingsFolder() / path : std::move(path))
{
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& fallback) const
{
    return load(path_).value(section, key).value_or(fallback);
}

int IniFile::readInt(const std::string& section, const std::string& key, int fallback) const
{
    // A missing key gives an empty string, in which strtol finds no digits, so it ends in the
    // fallback as "px" does; "12px" gives 12.
    const std::string text = readString(section, key);
    const char* begin = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    return end == begin ? fallback : static_cast<int>(value);
}

std::vector<std::string> IniFile::keys(const std::string& section) const
{
    return load(path_).keys(section);
}

std::vector<std::string> IniFile::sections() const
{
    return load(path_).sections();
}

bool IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    if (!oneLine(section) || !oneLine(key) || !oneLine(value)) {
        errno = EINVAL;
        return false;
    }
    return edit(path_, [&](IniText& text) {
        // The comparison is with the unquoted value, so writing abc over a stored "abc" leaves the
        // file, quotes included, untouched and still succeeds.
        if (text.value(section, key) == value)
            return false;
        text.set(section, key, value);
        return true;
    });
}

bool IniFile::writeInt(const std::string& section, const std::string& key, int value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniFile::removeKey(const std::string& section, const std::string& key)
{
    return edit(path_, [&](IniText& text) { return text.removeKey(section, key); });
}

bool IniFile::removeSection(const std::string& section)
{
    return edit(path_, [&](IniText& text) { return text.removeSection(section); });
}

} // namespace plat
