#include "display/ShownClickRecord.h"

#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"

ShownClickRecord ShownClickRecord::Of(const OldClick& click)
{
    return {g_ClickFile, click.FileOffset(), g_CurrentSection ? g_CurrentSection->number : 0u, click.Number()};
}

bool ShownClickRecord::SameClick(const ShownClickRecord& other) const
{
    // A click written since it was shown keeps its identity.
    const bool sameRecord = offset == 0 || other.offset == 0 || offset == other.offset;
    return file == other.file && section == other.section && number == other.number && sameRecord;
}

OldClick* ShownClickRecord::Find() const
{
    // Find starts from the oldest click when given none: stop at the newest.
    for (OldClick* click = OldClick::Find(number, false); click;) {
        if (Is(*click))
            return click;
        OldClick* next = click->Newer();
        click = next ? OldClick::Find(number, false, next) : nullptr;
    }
    return nullptr;
}
