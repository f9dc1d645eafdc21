// A fresh folder for one test, removed afterwards, and environment variables
// set for one test and restored afterwards.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testing_core {

class ScratchFolder {
public:
    // The name's last six characters must be XXXXXX.
    explicit ScratchFolder(const std::string& name = "velmora-core-XXXXXX")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / name).string();
        // mkdtemp fills in the six X characters inside the buffer it is given, so the pattern has
        // to be a writable local string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a string
    // literal does.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The old value is copied before set() changes the environment, since that may invalidate
        // getenv's pointer. A variable that was not set leaves old_ empty, and the destructor then
        // unsets it.
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is in the file on
    // return.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace testing_core
