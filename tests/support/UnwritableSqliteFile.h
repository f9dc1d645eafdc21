// A database file that SQLite, in this process, can read but no longer
// write, as when it is made immutable, or its share turns read-only, while
// a connection has it open: every write to it fails with EPERM, and it can
// be opened again only for reading. Root is refused as anybody else.
//
// It works through SQLite's own seam for its system calls (the VFS's
// xSetSystemCall), in the libsqlite3 that the ODBC driver loads, so that
// the connections the program makes meet it too. While the object lives;
// one at a time.
//
// Threads: the thread that uses the database.
#pragma once
#include <sqlite3.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>

class UnwritableSqliteFile {
public:
    explicit UnwritableSqliteFile(const std::filesystem::path& path)
    {
        struct stat file {};
        if (::stat(path.c_str(), &file) != 0)
            throw std::runtime_error("no file " + path.string());
        Target() = {file.st_dev, file.st_ino};
        library_ = ::dlopen("libsqlite3.so.0", RTLD_NOW);
        const auto find = library_ ? reinterpret_cast<decltype(&sqlite3_vfs_find)>(::dlsym(library_, "sqlite3_vfs_find"))
                                   : nullptr;
        vfs_ = find ? find(nullptr) : nullptr;
        if (!vfs_ || vfs_->iVersion < 3 || !vfs_->xSetSystemCall)
            throw std::runtime_error("SQLite's system calls cannot be replaced");
        for (Call& call : calls_) {
            call.original = vfs_->xGetSystemCall(vfs_, call.name);
            if (call.original)
                vfs_->xSetSystemCall(vfs_, call.name, call.replacement);
        }
    }
    ~UnwritableSqliteFile()
    {
        for (Call& call : calls_)
            if (call.original)
                vfs_->xSetSystemCall(vfs_, call.name, call.original);
        ::dlclose(library_);
    }
    UnwritableSqliteFile(const UnwritableSqliteFile&) = delete;
    UnwritableSqliteFile& operator=(const UnwritableSqliteFile&) = delete;

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
    };
    static Identity& Target()
    {
        static Identity target;
        return target;
    }
    static bool IsTarget(const struct stat& file)
    {
        return file.st_dev == Target().device && file.st_ino == Target().inode;
    }
    static bool Refused(int fd)
    {
        struct stat file {};
        if (::fstat(fd, &file) != 0 || !IsTarget(file))
            return false;
        errno = EPERM;
        return true;
    }

    static int Open(const char* path, int flags, int mode)
    {
        struct stat file {};
        if ((flags & O_ACCMODE) != O_RDONLY && ::stat(path, &file) == 0 && IsTarget(file)) {
            errno = EPERM;
            return -1;
        }
        return ::open(path, flags, mode);
    }
    static ssize_t Write(int fd, const void* data, size_t size) { return Refused(fd) ? -1 : ::write(fd, data, size); }
    static ssize_t Pwrite(int fd, const void* data, size_t size, off_t at)
    {
        return Refused(fd) ? -1 : ::pwrite(fd, data, size, at);
    }
    static ssize_t Pwrite64(int fd, const void* data, size_t size, off64_t at)
    {
        return Refused(fd) ? -1 : ::pwrite64(fd, data, size, at);
    }
    static int Ftruncate(int fd, off_t size) { return Refused(fd) ? -1 : ::ftruncate(fd, size); }
    static int Fallocate(int fd, off_t at, off_t size)
    {
        return Refused(fd) ? EPERM : ::posix_fallocate(fd, at, size);
    }

    struct Call {
        const char* name;
        sqlite3_syscall_ptr replacement;
        sqlite3_syscall_ptr original = nullptr;
    };
    Call calls_[6] = {
        {"open", reinterpret_cast<sqlite3_syscall_ptr>(&Open)},
        {"write", reinterpret_cast<sqlite3_syscall_ptr>(&Write)},
        {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite)},
        {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite64)},
        {"ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&Ftruncate)},
        {"fallocate", reinterpret_cast<sqlite3_syscall_ptr>(&Fallocate)},
    };
    void* library_ = nullptr;
    sqlite3_vfs* vfs_ = nullptr;
};
