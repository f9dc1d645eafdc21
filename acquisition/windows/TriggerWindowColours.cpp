/*
 * Derives the graph colours from the night/day scheme on each call and caches nothing, so the next
 * paint after a scheme change already uses the new ones.
 */
#include "acquisition/windows/TriggerWindowColours.h"
#include "model/NightDayScheme.h"


GraphColours CurrentGraphColours()
{
    const bool night = NightDayScheme() == SchemeNight;
    const plat::ColourRef fore = night ? plat::colours::White : plat::colours::Black;
    return {night ? plat::colours::Black : plat::colours::White,
            night ? plat::rgb(255, 0, 0) : plat::colours::Black,
            {fore, 1, plat::PenSolid},
            {fore, 1, plat::PenDot},
            {fore, plat::BrushSolid}};
}
