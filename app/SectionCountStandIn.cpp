/*
 * Starts the count at zero and gives a non-null section position 1.
 */
#include "app/SectionCountStandIn.h"

std::int32_t g_SectionCount = 0;

int SectionPosition(const SectionPoint* section) { return section ? 1 : 0; }
