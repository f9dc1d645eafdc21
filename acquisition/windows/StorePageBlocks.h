// How a page of the detection settings sheet stores what it edits. The GUI
// thread is the only thread that writes the settings blocks, so a page
// reads them there without the lock; the detection thread copies the blocks
// it works with under the settings lock, once a block, so a page writes its
// blocks back in one hold of that lock, all of them at once.
//
// Threads: GUI thread only.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsLock.h"

#include <mutex>

// Checks the fields into `blocks`, the page's blocks as they are now, with
// `read` (PageResult(Blocks&)); when every field is good, `write`
// (void(const Blocks&)) puts them into the global blocks under the settings
// lock. A refusal writes nothing.
template <class Blocks, class Read, class Write>
PageResult StorePageBlocks(Blocks blocks, Read read, Write write)
{
    if (PageResult refusal = read(blocks))
        return refusal;
    std::lock_guard<std::mutex> guard(SettingsLock());
    write(static_cast<const Blocks&>(blocks));
    return std::nullopt;
}
