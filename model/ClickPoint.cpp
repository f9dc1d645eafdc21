/*
 * Builds a section's seek index as a singly linked chain in order of construction, which means one
 * section's entries must all be made before the next section's begin.
 */
#include "model/ClickPoint.h"

namespace {
ClickPoint* g_lastClickPoint = nullptr;   // end of the chain being built
}

ClickPoint::ClickPoint(std::uint64_t fileOffset, std::uint32_t startSample, bool firstOfSection)
    : startSample(startSample), fileOffset(fileOffset)
{
    if (!firstOfSection && g_lastClickPoint)
        g_lastClickPoint->next = this;
    g_lastClickPoint = this;
}

ClickPoint::~ClickPoint()
{
    // Keeps the next entry from linking itself to one already deleted.
    if (g_lastClickPoint == this)
        g_lastClickPoint = nullptr;
}

void ClickPoint::DeleteChain(ClickPoint* first)
{
    while (first) {
        ClickPoint* following = first->next;
        delete first;
        first = following;
    }
}
