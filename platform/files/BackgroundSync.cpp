#include "platform/files/BackgroundSync.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

struct Request {
    int fd = -1;   // our own descriptor of the file, closed once flushed
    dev_t device = 0;
    ino_t inode = 0;
};

// One worker for the process, made at the first request and left running
// to the end (it holds nothing but descriptors waiting for their flush).
class Syncer {
public:
    static Syncer& instance()
    {
        static Syncer* syncer = new Syncer;
        return *syncer;
    }

    void request(int fd)
    {
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0)
            return;
        std::unique_lock lock(mutex_);
        for (const Request& waiting : queue_)
            if (waiting.device == info.st_dev && waiting.inode == info.st_ino)
                return;   // its flush takes what was written since
        // Opened anew rather than duplicated: a write-back error is then
        // told to the writer's own flush too, not taken by this one alone.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const int copy = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
        if (copy < 0)
            return;   // no descriptor left: the writer's own flush covers it
        queue_.push_back({copy, info.st_dev, info.st_ino});
        ++asked_;
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
        wake_.notify_one();
    }

    void waitForAll()
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = asked_;
        done_.wait(lock, [&] { return finished_ >= target; });
    }

private:
    Syncer() = default;

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            const Request next = queue_.front();
            queue_.pop_front();
            lock.unlock();
            ::fdatasync(next.fd);
            ::close(next.fd);
            lock.lock();
            ++finished_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Request> queue_;
    std::uint64_t asked_ = 0, finished_ = 0;
    std::thread worker_;
};

} // namespace

void syncInBackground(int fd) { Syncer::instance().request(fd); }

void waitForBackgroundSyncs() { Syncer::instance().waitForAll(); }

} // namespace plat
