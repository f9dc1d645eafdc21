// The entry points of libmx.so. The simulated array library of the tests
// is this file built again: without mxGetM and mxGetN when
// VELMORA_MX_WITHOUT_DIMENSIONS is defined, and with a count of the arrays
// alive when VELMORA_MX_COUNT_ARRAYS is.
#include "platform/engine/MxArray.h"

#include <algorithm>
#include <cstring>

#ifdef VELMORA_MX_COUNT_ARRAYS
#include <atomic>
#endif

#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#ifdef VELMORA_MX_COUNT_ARRAYS
std::atomic<long> g_made{0}, g_destroyed{0};
#endif

mxArray* Release(std::unique_ptr<VelmoraArray> array)
{
#ifdef VELMORA_MX_COUNT_ARRAYS
    if (array)
        ++g_made;
#endif
    return array.release();
}

} // namespace

VELMORA_EXPORT mxArray* mxCreateDoubleMatrix(std::size_t m, std::size_t n, mxComplexity complexity)
{
    return complexity == mxREAL ? Release(engine::MakeDoubleArray(m, n)) : nullptr;
}

VELMORA_EXPORT mxArray* mxCreateDoubleScalar(double value)
{
    auto array = engine::MakeDoubleArray(1, 1);
    array->reals[0] = value;
    return Release(std::move(array));
}

VELMORA_EXPORT void mxDestroyArray(mxArray* array)
{
#ifdef VELMORA_MX_COUNT_ARRAYS
    // Arrays that the engine made count too: every one is destroyed here.
    if (array)
        ++g_destroyed;
#endif
    delete array;
}

VELMORA_EXPORT double* mxGetPr(const mxArray* array)
{
    if (!array || array->kind != VelmoraArray::Kind::Double)
        return nullptr;
    return const_cast<double*>(array->reals.data());
}

VELMORA_EXPORT std::size_t mxGetNumberOfElements(const mxArray* array)
{
    return array ? array->Count() : 0;
}

VELMORA_EXPORT bool mxIsCell(const mxArray* array)
{
    return array && array->kind == VelmoraArray::Kind::Cell;
}

VELMORA_EXPORT bool mxIsChar(const mxArray* array)
{
    return array && array->kind == VelmoraArray::Kind::Char;
}

VELMORA_EXPORT mxArray* mxGetCell(const mxArray* array, std::size_t index)
{
    if (!mxIsCell(array) || index >= array->cells.size())
        return nullptr;
    return array->cells[index].get();
}

#ifndef VELMORA_MX_WITHOUT_DIMENSIONS
VELMORA_EXPORT std::size_t mxGetM(const mxArray* array)
{
    return array ? array->rows : 0;
}

VELMORA_EXPORT std::size_t mxGetN(const mxArray* array)
{
    return array ? array->columns : 0;
}
#endif

VELMORA_EXPORT int mxGetString(const mxArray* array, char* buffer, std::size_t length)
{
    if (!buffer || length == 0)
        return 1;
    if (!mxIsChar(array)) {
        buffer[0] = '\0';
        return 1;
    }
    const std::size_t copied = std::min(array->chars.size(), length - 1);
    std::memcpy(buffer, array->chars.data(), copied);
    buffer[copied] = '\0';
    return copied == array->chars.size() ? 0 : 1;
}

#ifdef VELMORA_MX_COUNT_ARRAYS
// Arrays made by this library and not yet destroyed; the engine's arrays
// are destroyed here without having been made here, so they are counted
// by the simulated engine (velmora_engine_sim_arrays).
VELMORA_EXPORT long velmora_mx_arrays_made() { return g_made; }
VELMORA_EXPORT long velmora_mx_arrays_destroyed() { return g_destroyed; }
#endif
