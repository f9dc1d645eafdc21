/*
 * Turns a library name into a list of files to try and keeps the first that dlopen accepts.
 * Matching files in the search folders come first and the mapped name last, which leaves a bare
 * name to the loader's own search. An object owns at most one handle, so addresses from symbol()
 * must not be used once it is closed, reopened or assigned to. The build's folder is one string
 * shared by the whole process, without a lock.
 */
#include "platform/dynlib/DynamicLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

namespace plat {
namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

#ifndef VELMORA_LIBRARY_FOLDER
#define VELMORA_LIBRARY_FOLDER ""
#endif

std::string& builtFolder()
{
    static std::string folder = VELMORA_LIBRARY_FOLDER;
    return folder;
}

// $VELMORA_LIB_PATH's folders, then the build's own library folder.
std::vector<std::filesystem::path> searchFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("VELMORA_LIB_PATH")) {
        std::istringstream list(path);
        std::string folder;
        // Empty entries are dropped: "/a::/b" gives /a and /b.
        while (std::getline(list, folder, ':')) {
            if (!folder.empty())
                folders.emplace_back(folder);
        }
    }
    if (!builtFolder().empty())
        folders.emplace_back(builtFolder());
    return folders;
}

} // namespace

std::string linuxLibraryName(const std::string& name)
{
    const std::filesystem::path path(name);
    std::string file = path.filename().string();
    // Tested before lower-casing, so libFoo.so keeps its capital while Foo.dll becomes libfoo.so.
    if (file.rfind("lib", 0) == 0 && (endsWith(file, ".so") || file.find(".so.") != std::string::npos))
        return name;
    std::transform(file.begin(), file.end(), file.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (endsWith(file, ".dll"))
        file.resize(file.size() - 4);
    // "libeng.dll" is libeng.so, not liblibeng.so.
    const std::string prefix = file.rfind("lib", 0) == 0 ? "" : "lib";
    // An empty parent adds no slash, and open() relies on that to recognise a bare name.
    return (path.parent_path() / (prefix + file + ".so")).string();
}

std::string builtLibraryFolder()
{
    return builtFolder();
}

std::string setBuiltLibraryFolder(std::string folder)
{
    return std::exchange(builtFolder(), std::move(folder));
}

DynamicLibrary::~DynamicLibrary()
{
    close();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)), file_(std::move(other.file_))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    // Without this test, a self-move would close the library it is meant to keep.
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
        file_ = std::move(other.file_);
    }
    return *this;
}

bool DynamicLibrary::open(const std::string& name)
{
    close();
    const std::string linuxName = linuxLibraryName(name);
    std::vector<std::string> candidates;
    if (linuxName.find('/') == std::string::npos) {
        for (const auto& folder : searchFolders()) {
            std::error_code error;
            // With the error code, a folder that cannot be examined counts as having no match
            // instead of throwing.
            if (std::filesystem::exists(folder / linuxName, error))
                candidates.push_back((folder / linuxName).string());
        }
    }
    candidates.push_back(linuxName);
    error_.clear();
    for (const auto& candidate : candidates) {
        // RTLD_NOW makes a library with unresolved symbols fail here, not at a later call;
        // RTLD_LOCAL keeps its symbols from resolving references in libraries loaded later.
        handle_ = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            file_ = candidate;
            return true;
        }
        const char* reason = ::dlerror();
        // Each failure replaces the one before, so the last candidate's reason remains.
        error_ = reason ? reason : "cannot load " + candidate;
    }
    return false;
}

void DynamicLibrary::close()
{
    if (handle_)
        ::dlclose(handle_);
    handle_ = nullptr;
    file_.clear();
}

void* DynamicLibrary::symbol(const std::string& name) const
{
    return handle_ ? ::dlsym(handle_, name.c_str()) : nullptr;
}

} // namespace plat
