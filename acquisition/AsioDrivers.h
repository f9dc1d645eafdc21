// The ASIO drivers installed on the computer, for their names only (no
// acquisition runs through ASIO). They are listed in the plain text file
// "AsioDrivers.lst" in the settings folder, one driver a line:
//
//   <key name> TAB <driver file> [TAB <description>]
//
// Empty lines and lines starting with '#' are skipped. A driver whose file
// does not exist gets no node and uses no id; the others are numbered from
// 0 in their order and named by their description, else their key name. A
// missing or empty list offers no driver.
//
// Threads: GUI thread. GetAsioDrivers builds the one list on first use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AsioDriverNode {
    std::int32_t id = 0;
    std::string clsid;       // the driver's key name
    std::string dllPath;     // its driver file
    std::string name;
};

class AsioDriverList {
public:
    enum : int { AsioOk = 0, AsioNoOutput = -5001, AsioNoDriver = -5003 };

    // Reads the list from the settings folder.
    AsioDriverList();
    // Reads the list from the given text.
    explicit AsioDriverList(const std::string& listText);

    std::size_t Count() const { return nodes_.size(); }
    const AsioDriverNode* FindDriverNode(std::int32_t id) const;
    // Copies the driver's name into out (size bytes with the terminating
    // zero); a name that does not fit is cut to size - 4 characters and
    // "...". AsioOk; AsioNoOutput without out; AsioNoDriver for an unknown id.
    int GetDriverName(std::int32_t id, char* out, std::size_t size) const;

private:
    void AddDriverNode(const std::string& line);
    std::vector<AsioDriverNode> nodes_;
};

class AsioDrivers : public AsioDriverList {
public:
    using AsioDriverList::AsioDriverList;
    std::int32_t CurrentDriver() const { return current_; }

private:
    std::int32_t current_ = -1;
};

// The list of the run, built on the first call.
AsioDrivers& GetAsioDrivers();
