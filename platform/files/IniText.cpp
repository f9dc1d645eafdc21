/*
 * Keeps an ini file as a list of lines without their ends and parses a line only when it is looked
 * at, so comments, blank lines and unknown text survive an edit. Lookups first find a section's
 * range of lines, then a key inside it; the edits reuse the same two searches and change the list.
 * The byte order mark, the line end style and whether the last line was ended are remembered
 * apart, and contents() puts them back. A range or line index holds only until the list is next
 * changed.
 */
#include "platform/files/IniText.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace plat {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    // The lambda takes unsigned char because tolower is undefined for a negative char.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                  return std::tolower(x) == std::tolower(y);
              });
}

// "[name]" gives the name; anything else nothing.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // Text after the bracket is ignored and a missing one is tolerated: "[net] x" and "[net" both
    // give net. For "[net]" the bracket is at 4, hence a length of 3.
    const auto close = line.find(']');
    return trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Both views point into the line they were parsed from and must not outlive it or a change to it.
struct KeyLine {
    std::string_view key, value;
};

std::optional<KeyLine> keyLine(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[')
        return std::nullopt;
    // Only the first '=' separates: "url=a=b" has the key url and the value a=b.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

std::string unquote(std::string_view value)
{
    // Takes off one matching pair; the size test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

IniText::IniText(const std::string& contents)
{
    std::string_view rest = contents;
    // Left in place, the mark would hide a section header on the first line.
    if (rest.substr(0, kBom.size()) == kBom) {
        bom_ = true;
        rest.remove_prefix(kBom.size());
    }
    // The first line break decides the style for the whole text, so a file with mixed ends is
    // written back with one style.
    const auto firstBreak = rest.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && rest[firstBreak - 1] == '\r')
        eol_ = "\r\n";
    // An empty text counts as ended, so the first line added to it gets a line end.
    finalEol_ = rest.empty() || rest.back() == '\n';
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines_.emplace_back(line);
    }
}

std::string IniText::contents() const
{
    std::string out = bom_ ? std::string(kBom) : std::string();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || finalEol_)
            out += eol_;
    }
    return out;
}

std::optional<IniText::Range> IniText::findSection(const std::string& section) const
{
    // The first section of that name wins; a later one with the same name is neither read nor
    // edited while the first exists. The range ends one past its last line, at the next header or
    // the end of the text.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = sectionName(lines_[i]);
        if (!name || !sameName(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::findKey(const Range& range, const std::string& key) const
{
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto line = keyLine(lines_[i]);
        if (line && sameName(line->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(const std::string& section, const std::string& key) const
{
    auto range = findSection(section);
    if (!range)
        return std::nullopt;
    auto line = findKey(*range, key);
    if (!line)
        return std::nullopt;
    // keyLine cannot come back empty here, as findKey returns only lines it has parsed as a key.
    return unquote(keyLine(lines_[*line])->value);
}

std::vector<std::string> IniText::keys(const std::string& section) const
{
    std::vector<std::string> found;
    if (auto range = findSection(section)) {
        // A key that occurs twice is listed twice, although value() reads only the first.
        for (std::size_t i = range->header + 1; i < range->end; ++i) {
            if (auto line = keyLine(lines_[i]))
                found.emplace_back(line->key);
        }
    }
    return found;
}

std::vector<std::string> IniText::sections() const
{
    std::vector<std::string> found;
    for (const auto& text : lines_) {
        auto name = sectionName(text);
        if (!name)
            continue;
        const bool seen = std::any_of(found.begin(), found.end(),
                                      [&](const std::string& other) { return sameName(other, *name); });
        if (!seen)
            found.emplace_back(*name);
    }
    return found;
}

void IniText::set(const std::string& section, const std::string& key, const std::string& value)
{
    auto range = findSection(section);
    if (!range) {
        // Sets the new section off with a blank line, unless the text is empty or already ends
        // with one.
        if (!lines_.empty() && !trim(lines_.back()).empty())
            lines_.emplace_back();
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + value);
        finalEol_ = true;
        return;
    }
    // The line is rebuilt, so spaces around '=' and old quotes go: "Name = 'x'" set to y becomes
    // "Name=y".
    if (auto line = findKey(*range, key)) {
        // The stored spelling of the key stays.
        lines_[*line] = std::string(keyLine(lines_[*line])->key) + "=" + value;
        return;
    }
    // After the section's last non-blank line, so blank lines that separate
    // it from the next section stay where they are.
    std::size_t at = range->end;
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, this goes from 3 to
    // 2. It stops right below the header when the section is empty.
    while (at > range->header + 1 && trim(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
    // The new line is now the last one and is given a line end even if the old last line had none.
    if (at == lines_.size() - 1)
        finalEol_ = true;
}

bool IniText::removeKey(const std::string& section, const std::string& key)
{
    auto range = findSection(section);
    auto line = range ? findKey(*range, key) : std::nullopt;
    if (!line)
        return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool IniText::removeSection(const std::string& section)
{
    auto range = findSection(section);
    if (!range)
        return false;
    // Comments and blank lines up to the next header go with the section.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
}

} // namespace plat
