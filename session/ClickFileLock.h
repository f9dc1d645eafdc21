// The hold on the open click file: an advisory whole-file lock that another
// instance of the program (or any program that asks for one) cannot get
// while this one has it. A file opened for writing is held exclusively; a
// file opened for viewing only is held shared, so that other viewers may
// hold it too but no writer can. It follows the file across renames.
//
// Threads: any thread; one object is used by one thread at a time.
#pragma once
#include <string>

class ClickFileLock {
public:
    enum class Kind { Exclusive, Shared };

    ClickFileLock() = default;
    ~ClickFileLock();
    ClickFileLock(const ClickFileLock&) = delete;
    ClickFileLock& operator=(const ClickFileLock&) = delete;

    // Takes the lock on the file at path without waiting; false when the
    // file cannot be opened or another holder has it (errno tells which).
    bool acquire(const std::string& path, Kind kind = Kind::Exclusive);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
