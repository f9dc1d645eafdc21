// The exclusive hold on the open click file: an advisory whole-file lock
// that another instance of the program (or any program that asks for one)
// cannot get while this one has it. It follows the file across renames.
//
// Threads: GUI thread (the click-file life cycle).
#pragma once
#include <string>

class ClickFileLock {
public:
    ClickFileLock() = default;
    ~ClickFileLock();
    ClickFileLock(const ClickFileLock&) = delete;
    ClickFileLock& operator=(const ClickFileLock&) = delete;

    // Takes the lock on the file at path without waiting; false when the
    // file cannot be opened or another holder has it (errno tells which).
    bool acquire(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
