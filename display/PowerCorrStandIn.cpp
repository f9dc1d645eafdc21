/*
 * Keeps one click for each event colour from 1 to 24, the first offered since the last clearing;
 * other colours are ignored and read back as null.
 */
#include "display/PowerCorrStandIn.h"

#include "model/OldClick.h"

TPowerCorr* g_PowerCorrWindow = nullptr;

void TPowerCorr::ClearReferences()
{
    slots_.fill(nullptr);
}

void TPowerCorr::AddReferenceIfEmpty(OldClick* click)
{
    if (!click)
        return;
    const int colour = click->Header().EventColour;
    if (colour < 1 || colour > 24)
        return;
    // Colour 1 is slot 0, colour 24 slot 23.
    const OldClick*& slot = slots_[static_cast<std::size_t>(colour - 1)];
    if (!slot)
        slot = click;
}

const OldClick* TPowerCorr::Reference(int colour) const
{
    return colour < 1 || colour > 24 ? nullptr : slots_[static_cast<std::size_t>(colour - 1)];
}
