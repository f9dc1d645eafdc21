/*
 * Turns tab-separated text into a numbered list of drivers and hands out their names by number.
 * The default constructor reads the list file into a string and passes it to the text constructor,
 * which cleans each line and gives it to AddDriverNode. Lookups then go by the id stored in each
 * node.
 */
#include "acquisition/AsioDrivers.h"

#include "platform/files/SettingsFolder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadListFile()
{
    // Binary mode keeps any carriage returns, which the constructor strips. A file that cannot be
    // opened gives an empty string and so an empty list.
    std::ifstream file(plat::settingsFile("AsioDrivers.lst"), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    // Empty fields are kept, so later ones hold their position: "a", tab, tab, "b" gives "a", ""
    // and "b".
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

AsioDriverList::AsioDriverList() : AsioDriverList(ReadListFile()) {}

AsioDriverList::AsioDriverList(const std::string& listText)
{
    std::istringstream in(listText);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '#')
            AddDriverNode(line);
    }
}

void AsioDriverList::AddDriverNode(const std::string& line)
{
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty())
        return;
    // With the error code, a path that cannot be checked counts as absent instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(fields[1], error))
        return;
    AsioDriverNode node;
    // Taken before the push, so the first node gets 0.
    node.id = static_cast<std::int32_t>(nodes_.size());
    node.clsid = fields[0];
    node.dllPath = fields[1];
    node.name = fields.size() > 2 && !fields[2].empty() ? fields[2] : fields[0];
    nodes_.push_back(std::move(node));
}

const AsioDriverNode* AsioDriverList::FindDriverNode(std::int32_t id) const
{
    for (const AsioDriverNode& node : nodes_)
        if (node.id == id)
            return &node;
    return nullptr;
}

int AsioDriverList::GetDriverName(std::int32_t id, char* out, std::size_t size) const
{
    if (!out)
        return AsioNoOutput;
    const AsioDriverNode* node = FindDriverNode(id);
    if (!node)
        return AsioNoDriver;
    if (size == 0)
        return AsioOk;
    const std::string& name = node->name;
    if (name.size() < size) {
        std::memcpy(out, name.c_str(), name.size() + 1);
    } else if (size > 4) {
        // The literal's four bytes include its zero: with size 10, a 12-character name becomes 6
        // characters, three dots and the zero.
        std::memcpy(out, name.data(), size - 4);
        std::memcpy(out + size - 4, "...", 4);
    } else {
        std::memcpy(out, name.data(), size - 1);
        out[size - 1] = '\0';
    }
    return AsioOk;
}

AsioDrivers& GetAsioDrivers()
{
    static AsioDrivers drivers;
    return drivers;
}
