/*
 * Decides whether a command may change the open click file and supplies the refusal if not. Label
 * changes look at the storage setting first, since with database storage a read-only click file is
 * no obstacle.
 */
#include "model/ReadOnlyClickFile.h"

#include "model/ClickFileStream.h"
#include "model/OpenFileState.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

// The order matters: the stream is asked only once it is known to exist and be open.
bool ClickFileReadOnly() { return g_ClickFile && g_ClickFile->isOpen() && !g_ClickFile->writable(); }

plat::BoxMessage ReadOnlyClickFileBox()
{
    return {"The click file " + g_ClickFilePath + " is read-only: it can be viewed but not changed.",
            "Read-only file", plat::MB_OK | plat::MB_ICONEXCLAMATION};
}

plat::WithBoxes<bool> ClickFileWritable()
{
    if (!ClickFileReadOnly())
        return {true};
    return {false, {ReadOnlyClickFileBox()}};
}

plat::WithBoxes<bool> ClickLabelsWritable()
{
    if (IsDatabaseStorage(g_EventStorageParams, 0))
        return {true};
    return ClickFileWritable();
}
