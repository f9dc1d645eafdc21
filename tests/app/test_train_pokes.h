// The trains' records the logging program's stand-in wrote to its log, one
// line a poke: "<topic> <item> <format> <hex>".
#pragma once
#include "session/VCEventBase.h"
#include "tests/app/test_dde_tools.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

namespace dde_test {

inline std::vector<plat::DdeData> TrainPokes(const std::filesystem::path& log)
{
    std::vector<plat::DdeData> pokes;
    for (const std::string& line : Lines(log)) {
        std::istringstream in(line);
        std::string topic, item, format, hex;
        in >> topic >> item >> format >> hex;
        if (item == "NewVCEvent")
            pokes.push_back(FromHex(hex));
    }
    return pokes;
}

inline VCEventBase RecordOf(const plat::DdeData& bytes)
{
    VCEventBase record;
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

} // namespace dde_test
