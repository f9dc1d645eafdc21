// WAV files that tests and benchmarks write for the program to read: a
// plain 44-byte header (RIFF, a 16-byte PCM "fmt " chunk, "data") and
// 16-bit samples. Any thread; each call writes its own file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace testwav {

// Writes interleaved 16-bit samples (frames x channels of them) at the rate.
inline void WriteWav(const std::filesystem::path& path, std::uint32_t rate, std::uint16_t channels,
                     std::span<const std::int16_t> samples)
{
    const auto put32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
}

// Writes frames of silence.
inline void WriteSilentWav(const std::filesystem::path& path, std::uint32_t rate, std::uint16_t channels,
                           std::uint32_t frames)
{
    WriteWav(path, rate, channels, std::vector<std::int16_t>(std::size_t{frames} * channels, 0));
}

} // namespace testwav
