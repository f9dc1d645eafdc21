// The answer of the program's own service: item "FileInfo".
#include "app/DdeLinks.h"

#include "model/OpenFileState.h"
#include "model/SectionPoint.h"

#include <algorithm>
#include <cstring>

namespace {

#pragma pack(push, 1)
struct FileInfoRecord {
    char name[100];             // +0   file name without its folder, zero-terminated
    std::uint32_t section;      // +100 number of the current section
};
#pragma pack(pop)
static_assert(sizeof(FileInfoRecord) == 104);

} // namespace

plat::DdeData MakeFileInfoData()
{
    FileInfoRecord record{};
    if (g_CurrentSection) {
        const std::string& path = g_ClickFileFinalName;
        const std::size_t slash = path.find_last_of('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // A longer name is cut so that the terminating zero always fits.
        std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name - 1));
        record.section = g_CurrentSection->number;
    }
    plat::DdeData data(sizeof record);
    std::memcpy(data.data(), &record, sizeof record);
    return data;
}
