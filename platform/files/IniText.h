// The lines of an ini file, with the private-profile reading rules: a line
// "[name]" opens a section, "key=value" lines belong to the section above
// them, names match without regard to case, the first match wins, keys and
// values are trimmed and a value in matching quotes loses them. Lines starting
// with ';' or '#' are comments. Edits touch only the lines they concern;
// everything else is written back byte for byte (line ends included).
//
// A value type; used by IniFile on whatever thread calls it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class IniText {
public:
    explicit IniText(const std::string& contents = {});
    std::string contents() const;

    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::string> sections() const;

    void set(const std::string& section, const std::string& key, const std::string& value);
    // Both return true when a line went.
    bool removeKey(const std::string& section, const std::string& key);
    bool removeSection(const std::string& section);

private:
    struct Range {
        std::size_t header, end;   // the "[name]" line and one past the section's last line
    };
    std::optional<Range> findSection(const std::string& section) const;
    std::optional<std::size_t> findKey(const Range& range, const std::string& key) const;

    std::vector<std::string> lines_;   // without their line ends
    std::string eol_ = "\n";           // "\r\n" when the file uses it
    bool finalEol_ = true;             // the last line had a line end
    bool bom_ = false;                 // a UTF-8 byte order mark came first
};

} // namespace plat
