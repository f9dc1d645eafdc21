// Replaces a file's contents all at once: the bytes go to a temporary file
// beside it, which is flushed to disk and renamed over the file, so a crash
// leaves either the old or the new contents, never half of them. A symbolic
// link is followed (the file it names is replaced). False when the file
// was left as it was, with errno telling why. Any thread.
#pragma once
#include <filesystem>
#include <string_view>

namespace plat {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents);

} // namespace plat
