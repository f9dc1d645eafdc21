#include "resources/VersionInfo.h"

namespace res {

const VersionInfo& ProgramVersionInfo()
{
    static const VersionInfo info{"VelmoraClick", "1.0.0", std::nullopt, std::nullopt};
    return info;
}

} // namespace res
