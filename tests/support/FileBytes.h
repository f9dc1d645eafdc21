// A file's bytes, read whole (none when it cannot be read).
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

inline std::vector<unsigned char> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
