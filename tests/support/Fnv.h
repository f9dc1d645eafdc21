// FNV-1a, 64 bits, over bytes as they are fed: the fingerprint the golden
// and grid runs compare records by.
#pragma once
#include <cstddef>
#include <cstdint>

class Fnv {
public:
    void Bytes(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < count; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    template <typename T>
    void Value(T v)
    {
        Bytes(&v, sizeof v);
    }
    std::uint64_t Hash() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};
