// The table of the engine's entry points as a program binds them by name:
// one pointer per entry point of EngineApi.h, typed after its declaration.
// The lists give the lookup order: the engine library's nine, the array
// library's three makers, then its eight readers.
#pragma once
#include "platform/engine/EngineApi.h"

#define VELMORA_ENGINE_FUNCTIONS(X)                                                                      \
    X(engEvalString) X(engOpenSingleUse) X(engSetVisible) X(engGetVisible) X(engOpen) X(engClose) \
    X(engGetVariable) X(engPutVariable) X(engOutputBuffer)
#define VELMORA_MX_MAKERS(X) X(mxCreateDoubleMatrix) X(mxCreateDoubleScalar) X(mxDestroyArray)
#define VELMORA_MX_READERS(X)                                                                 \
    X(mxGetPr) X(mxGetNumberOfElements) X(mxIsCell) X(mxIsChar) X(mxGetCell) X(mxGetM) X(mxGetN) \
    X(mxGetString)

struct EngineFunctions {
#define VELMORA_ENGINE_POINTER(name) decltype(&::name) name = nullptr;
    VELMORA_ENGINE_FUNCTIONS(VELMORA_ENGINE_POINTER)
    VELMORA_MX_MAKERS(VELMORA_ENGINE_POINTER)
    VELMORA_MX_READERS(VELMORA_ENGINE_POINTER)
#undef VELMORA_ENGINE_POINTER
};
