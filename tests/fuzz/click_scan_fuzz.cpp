// Feeds arbitrary bytes as a click file to the scan: it must end on any
// input without a crash, a hang or a read outside the file, whatever the
// records claim about their lengths and kinds.
//
// The corpus replay runs under ctest. To fuzz longer (clang build):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELMORA_FUZZ=ON
//   cmake --build build-fuzz --target click_scan_fuzz
//   mkdir -p /tmp/scan-corpus && cp tests/fuzz/corpus/click_scan_fuzz/* /tmp/scan-corpus/
//   build-fuzz/tests/fuzz/click_scan_fuzz -max_total_time=600 -max_len=65536 -timeout=10 /tmp/scan-corpus
#include "FuzzSupport.h"
#include "model/ClickFileScan.h"
#include "model/ClickFileStream.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The bytes as a file that lives in memory only.
int MemoryFile(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::memfd_create("click_scan_fuzz", 0);
    if (fd < 0)
        std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            std::abort();
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::SilenceMessageBoxes();

    const int fd = MemoryFile(data, size);
    {
        ClickFileStream file("/proc/self/fd/" + std::to_string(fd), BinaryFile::Mode::ReadOnly);
        if (!file.isOpen())
            std::abort();
        ScanClickFile(file, 0, true);
    }
    ::close(fd);

    // Whatever was found must hang together.
    std::uint32_t clicks = 0;
    for (SectionPoint* s = FirstSection(); s; s = SectionNext(s))
        clicks += s->clicks;
    if (clicks != g_FileClickCount || PlotThing::Count() > clicks)
        std::abort();
    GPSTHING::DeleteAll();
    PlotThing::DeleteAll();
    DeleteAllSections();
    return 0;
}
