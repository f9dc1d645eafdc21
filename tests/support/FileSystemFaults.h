// Faults of file systems, made inside the test program: this program
// provides renameat2() and fsync() in place of the C library's, so the
// program's own renames and flushes meet them while an object below lives.
// - CrossDeviceRenames: a rename from one folder into another fails with
//   EXDEV, as between two file systems (a USB disk, a share).
// - FailingFolderFlushes: flushing a folder fails with EIO, as on a disk
//   pulled out while a file was put into it.
// - FlushesThatNeverEnd: the flush of a file whose name holds a mark never
//   returns; a file is made first to say that it was reached, so that a
//   test can kill the process in the middle of the write it flushes.
// Threads: any thread meets them; make and destroy them on one thread.
#pragma once
#include <filesystem>
#include <string>

class CrossDeviceRenames {
public:
    CrossDeviceRenames();
    ~CrossDeviceRenames();
    CrossDeviceRenames(const CrossDeviceRenames&) = delete;
    CrossDeviceRenames& operator=(const CrossDeviceRenames&) = delete;
};

class FailingFolderFlushes {
public:
    FailingFolderFlushes();
    ~FailingFolderFlushes();
    FailingFolderFlushes(const FailingFolderFlushes&) = delete;
    FailingFolderFlushes& operator=(const FailingFolderFlushes&) = delete;
};

class FlushesThatNeverEnd {
public:
    FlushesThatNeverEnd(std::string nameMark, std::filesystem::path reached);
    ~FlushesThatNeverEnd();
    FlushesThatNeverEnd(const FlushesThatNeverEnd&) = delete;
    FlushesThatNeverEnd& operator=(const FlushesThatNeverEnd&) = delete;
};
