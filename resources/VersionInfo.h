// The program's version resource: product name, version, copyright and
// special-build texts, each present or not.
//
// Threads: constant data, any thread.
#pragma once
#include <optional>
#include <string_view>

namespace res {

struct VersionInfo {
    std::optional<std::string_view> productName;
    std::optional<std::string_view> productVersion;
    std::optional<std::string_view> legalCopyright;
    std::optional<std::string_view> specialBuild;
};

const VersionInfo& ProgramVersionInfo();

} // namespace res
