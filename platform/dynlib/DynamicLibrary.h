// Libraries looked up at run time by the name the program knows them by: a
// Windows library name maps to the Linux one ("cbw32.dll" -> "libcbw32.so";
// the name is lower-cased since Windows names ignore case), searched first in
// the folders of $VELMORA_LIB_PATH (separated by ':'), then in the folder
// where the build puts the program's own run-time libraries (the engine
// libraries of platform/engine), then where the dynamic loader looks. The
// library stays loaded while the object lives.
//
// Any thread; one object is not shared between threads while it is opened or
// closed.
#pragma once
#include <string>

namespace plat {

// The Linux file name for a library name ("cbw32.dll" -> "libcbw32.so",
// "libeng.dll" -> "libeng.so": a name that begins with "lib" gets no second
// prefix). A name that is already a Linux one ("libx.so", "libx.so.1") or
// has a folder part keeps that part as it is.
std::string linuxLibraryName(const std::string& name);

// The build tree's library folder, searched after $VELMORA_LIB_PATH; empty
// when there is none. Tests that want the lookup to see only folders of
// their own choice set it to empty (or another folder) before they load;
// the previous folder is returned. Not to be changed while another thread
// opens a library.
std::string builtLibraryFolder();
std::string setBuiltLibraryFolder(std::string folder);

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    explicit DynamicLibrary(const std::string& name) { open(name); }
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library (closing one loaded before); false when not found.
    bool open(const std::string& name);
    void close();
    bool loaded() const { return handle_ != nullptr; }
    // The loader's reason for the last failure.
    const std::string& error() const { return error_; }
    // The file that was loaded.
    const std::string& file() const { return file_; }

    // The address of an exported function or variable; null when missing.
    void* symbol(const std::string& name) const;
    template <class Function>
    Function function(const std::string& name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    void* handle_ = nullptr;
    std::string error_, file_;
};

} // namespace plat
