// Writing a click to the open click file: appended whole at the end, or its
// header rewritten in place.
#include "model/OldClick.h"

#include "model/ClickFileRecords.h"
#include "model/OpenFileState.h"

bool OldClick::AppendToFile()
{
    if (!g_ClickFile)
        return false;
    const ClickHeader& header = HeaderSet(1);
    // The samples must be in memory (new clicks always have them): a header
    // without its samples would break every record after it.
    if (header.Samples > 0 && wave_.size() < std::size_t{2} * header.Samples)
        return false;
    std::optional<std::uint64_t> offset = AppendClickRecord(*g_ClickFile, header, wave_.data());
    if (!offset)
        return false;
    fileOffset_ = *offset;
    ++g_FileClickCount;
    g_ClickFile->noteEventNumber(header.StoredEventNumber());
    SetModified(ModifiedSet1, false);
    return true;
}

bool OldClick::RewriteHeader(plat::BoxMessages* boxes)
{
    if (!g_ClickFile || !IsModified(ModifiedSet1))
        return true;
    if (fileOffset_ == 0) {
        if (boxes)
            boxes->push_back({"Trying To save an unsavable click ", "Error"});
        return false;
    }
    // A header the program would never have written is damage, or bytes of
    // a waveform taken for a header: writing over it could land in another
    // click's samples. It stays as the file has it.
    if (!HeaderSet(1).FieldsInRange()) {
        SetModified(ModifiedSet1, false);
        return true;
    }
    if (!RewriteRecordHeader(*g_ClickFile, fileOffset_, HeaderSet(1)))
        return false;
    g_ClickFile->noteEventNumber(HeaderSet(1).StoredEventNumber());
    SetModified(ModifiedSet1, false);
    return true;
}
