/*
 * Hashes the case-folded name to a place in the range and steps upward past numbers that other
 * names hold. Two maps under one mutex are filled together: one gives a repeated name its number
 * back, the other shows which numbers are taken. Entries are not removed, so a number stays with
 * its name while the process runs.
 */
#include "platform/ipc/RegisteredMessage.h"

#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

constexpr std::uint32_t kRangeSize = kLastRegisteredMessage - kFirstRegisteredMessage + 1;

// ASCII only, so the result does not depend on the locale.
std::string foldCase(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// 32-bit FNV-1a: fixed for good, since other processes depend on it.
std::uint32_t nameHash(const std::string& foldedName)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : foldedName) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // number would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::uint32_t> numberOfName;
    std::unordered_map<std::uint32_t, std::string> nameOfNumber;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::uint32_t registerWindowMessage(const std::string& name)
{
    if (name.empty())
        return 0;
    const std::string folded = foldCase(name);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (const auto known = r.numberOfName.find(folded); known != r.numberOfName.end())
        return known->second;

    const std::uint32_t home = nameHash(folded) % kRangeSize;
    for (std::uint32_t step = 0; step < kRangeSize; ++step) {
        // Wraps within the 16384 numbers: from home 16383 the first try is 0xFFFF and the next is
        // 0xC000.
        const std::uint32_t number = kFirstRegisteredMessage + (home + step) % kRangeSize;
        // emplace() inserts only when the number is free, so it tests and claims in one step.
        if (r.nameOfNumber.emplace(number, folded).second) {
            r.numberOfName.emplace(folded, number);
            return number;
        }
    }
    return 0;
}

} // namespace plat
