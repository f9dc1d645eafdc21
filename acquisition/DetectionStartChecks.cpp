/*
 * Runs the start checks in order and returns the first refusal, so a filter problem is reported
 * before a trigger one.
 */
#include "acquisition/DetectionStartChecks.h"

#include "acquisition/FilterRateCheck.h"
#include "acquisition/TriggerRoom.h"

std::string DetectionSettingsRefusal(const DetectionSettings& settings)
{
    using Check = std::string (*)(const DetectionSettings&);
    for (const Check check : {FilterRateRefusal, TriggerRoomRefusal})
        if (std::string refusal = check(settings); !refusal.empty())
            return refusal;
    return {};
}
