// Ini files with private-profile semantics: [section] and key=value lines,
// sections and keys matched without regard to case, values returned as
// stored; a write creates the file, the section or the key as needed and
// keeps every other line as it was. A relative name lives in the settings folder.
// Every write replaces the file atomically (see AtomicWrite.h); writes from
// threads of this process are serialised. Any thread. Line rules: IniText.h.
// A write whose section, key or value holds a line break is refused (false,
// errno EINVAL): it would turn into lines of its own. A write that fails
// leaves errno telling why.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace plat {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback = {}) const;
    // Leading integer of the value (as the profile routines read it), else fallback.
    int readInt(const std::string& section, const std::string& key, int fallback) const;
    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::string> sections() const;

    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInt(const std::string& section, const std::string& key, int value);
    bool removeKey(const std::string& section, const std::string& key);
    bool removeSection(const std::string& section);

private:
    std::filesystem::path path_;
};

} // namespace plat
