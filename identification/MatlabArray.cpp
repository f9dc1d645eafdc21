/*
 * Turns clicks into engine arrays and engine text into strings through the function table from
 * Matlab(). A created array goes into its owning holder at once, so the early returns free it.
 */
#include "identification/MatlabArray.h"

#include "identification/MatlabEngine.h"
#include "model/OldClick.h"

#include <algorithm>
#include <vector>

void MatlabArrayDelete::operator()(mxArray* array) const
{
    Matlab().mxDestroyArray(array);
}

MatlabArray MakeClickWave(OldClick& click)
{
    const std::size_t frames = click.Header().Samples;
    MatlabArray wave(Matlab().mxCreateDoubleMatrix(2, frames, mxREAL));
    // A click without frames gives an empty 2 x 0 matrix, not null.
    if (!wave || frames == 0)
        return wave;
    const std::int16_t* samples = click.GetWave();
    if (!samples)
        return nullptr;
    // Interleaved frames are already the column order of a 2 x n matrix.
    std::copy(samples, samples + 2 * frames, Matlab().mxGetPr(wave.get()));
    return wave;
}

std::optional<std::string> MatlabText(const mxArray* array)
{
    const EngineFunctions& mx = Matlab();
    if (!mx.mxIsChar(array))
        return std::nullopt;
    // The extra character holds the terminating null: a 1 x 5 text needs 6.
    std::vector<char> buffer(mx.mxGetM(array) * mx.mxGetN(array) + 1);
    mx.mxGetString(array, buffer.data(), buffer.size());
    return std::string(buffer.data());
}
