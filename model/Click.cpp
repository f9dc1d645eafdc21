/*
 * Resolves which of a click's two header copies a caller means, and sends header access and the
 * fallback for the click number through that one choice.
 */
#include "model/Click.h"

#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

int ChooseHeaderSet(int set, int applicationMode, std::uint32_t storage)
{
    // Tested first, so that even an explicit request for set 2 gives set 1 in this mode.
    if (applicationMode == 2)
        return 1;
    if (set == 3)
        set = static_cast<int>(storage);
    return set == 2 ? 2 : 1;
}

int Click::ChosenSet(int set) const
{
    return ChooseHeaderSet(set, plat::applicationMode(), g_EventStorageParams.storage);
}

ClickHeader& Click::Header(int set)
{
    return HeaderSet(ChosenSet(set));
}

const ClickHeader& Click::Header(int set) const
{
    return HeaderSet(ChosenSet(set));
}

void Click::CopyHeader(const ClickHeader& header, int set)
{
    // Set 4 bypasses the choice, so both copies are written in mode 2 as well.
    if (set == 4) {
        set1_ = header;
        set2_ = header;
    } else {
        Header(set) = header;
    }
}

std::int32_t Click::Number() const
{
    return number_ >= 0 ? number_ : Header().ClickNumber;
}
