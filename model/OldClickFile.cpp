// Writing a click to the open click file: appended whole at the end, or its
// header rewritten in place. Clicks the file cannot take wait in memory for
// room, in the order they came.
#include "model/OldClick.h"

#include "model/ClickFileRecords.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"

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
    waitsForRoom_ = !offset;
    if (!offset)
        return false;
    fileOffset_ = *offset;
    ++g_FileClickCount;
    g_ClickFile->noteEventNumber(header.StoredEventNumber());
    SetModified(ModifiedSet1, false);
    return true;
}

bool OldClick::StoreInSection(SectionPoint* section)
{
    // Behind a click that waits, or in a section whose start is not yet in
    // the file, the click waits too.
    const bool sectionWaits = section && !section->startWaitingForRoom.empty();
    if (g_ClickFile && ((older_ && older_->waitsForRoom_) || sectionWaits)) {
        waitsForRoom_ = true;
        return false;
    }
    if (!AppendToFile())
        return false;
    if (section)
        section->CountClick(fileOffset_, HeaderSet(1).StartSample);
    return true;
}

std::size_t OldClick::WaitingForRoom()
{
    std::size_t waiting = 0;
    for (const OldClick* click = Newest(); click && click->waitsForRoom_; click = click->older_)
        ++waiting;
    return waiting;
}

std::size_t OldClick::StoreWaiting()
{
    OldClick* first = Newest();
    if (!first || !first->waitsForRoom_)
        return 0;
    while (first->older_ && first->older_->waitsForRoom_)
        first = first->older_;
    for (OldClick* click = first; click; click = click->newer_)
        if (!click->StoreInSection(LastSection()))
            return WaitingForRoom();
    return 0;
}

bool OldClick::RewriteHeader(plat::BoxMessages* boxes)
{
    if (!g_ClickFile || !IsModified(ModifiedSet1))
        return true;
    if (fileOffset_ == 0) {
        if (boxes && !waitsForRoom_)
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
