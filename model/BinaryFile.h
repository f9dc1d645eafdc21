// A binary file handle with a file pointer, as the stored records need it:
// read, write, seek and tell at byte offsets, closed when destroyed.
// Short reads and writes report the count actually moved. A file that
// grows by megabytes reaches the disk as it grows: after each
// WriteBehindBytes written it is flushed on a worker thread, without the
// writer waiting, so that a crash loses less and a flush has only the
// newest part left to wait for.
//
// One thread at a time per object (the GUI thread for click and defaults
// files, the acquisition thread for direct WAV input).
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>

class BinaryFile {
public:
    enum class Mode {
        ReadOnly,       // an existing file, reading only
        ReadWrite,      // an existing file, reading and writing
        OpenAlways,     // reading and writing, created empty when missing
        CreateAlways,   // reading and writing, emptied or created
    };
    enum class Origin { Begin, Current, End };

    BinaryFile() = default;
    BinaryFile(const std::filesystem::path& path, Mode mode);
    virtual ~BinaryFile();
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // False when the file cannot be opened so, errno telling why.
    bool open(const std::filesystem::path& path, Mode mode);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // Open in a mode that writes (every mode but ReadOnly).
    bool writable() const { return fd_ >= 0 && writable_; }
    const std::filesystem::path& path() const { return path_; }

    // Bytes moved; fewer than asked at the end of the file or on an error.
    std::size_t read(void* buffer, std::size_t bytes);
    std::size_t write(const void* buffer, std::size_t bytes);
    // The new position, or -1 on failure (the position is then unchanged).
    std::int64_t seek(std::int64_t offset, Origin origin = Origin::Begin);
    std::int64_t position() const;
    std::int64_t size() const;
    bool truncate(std::int64_t length);
    bool flush();

    static constexpr std::size_t WriteBehindBytes = std::size_t{1} << 19;

private:
    int fd_ = -1;
    std::size_t unsynced_ = 0;   // bytes written since the last write-back was started
    bool writable_ = false;
    std::filesystem::path path_;
};
