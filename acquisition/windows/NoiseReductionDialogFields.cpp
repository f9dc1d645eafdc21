/*
 * Translates between stored switch values and radio button pairs by walking one table.
 */
#include "acquisition/windows/NoiseReductionDialogFields.h"

PageInput ShowNoiseReduction(const InputDeviceParams& device)
{
    PageInput in;
    for (const NoiseReductionRow& row : kNoiseReductionRows) {
        // A stored 0 shows as On and is read back as 2.
        const bool off = row.get(device) == 1;
        in.setCheck(row.offId, off);
        in.setCheck(row.onId, !off);
    }
    return in;
}

void ReadNoiseReduction(const PageInput& in, InputDeviceParams& device)
{
    for (const NoiseReductionRow& row : kNoiseReductionRows)
        row.set(device, in.checked(row.offId) ? 1u : 2u);
}
