// The National Instruments libraries: NI-DAQ ("nidaq32.dll", here
// libnidaq32.so) and NI-DAQmx ("nicaiu.dll", libnicaiu.so), each loaded on
// the first question whether it is there and kept until the program ends; a
// library that is not found is not looked for again. Every function of a
// table is looked up by name, in table order; each one missing is named in
// a box of its own ("No ext_..." / "LoadNiDLL Error !" for NI-DAQ, "No
// function ..." / "NI mx DLL Error" for NI-DAQmx) and its entry stays
// empty. Every call goes through NiCall, so a missing function fails the
// call with NiMissingFunction instead of being called.
//
// Threads: any thread may ask first (the GUI thread's dialogs, the
// acquisition thread's start); the load happens once. The calls are made on
// the thread that needs them.
#pragma once
#include "acquisition/BoardFunctions.h"

#include <array>
#include <cstdint>

#define VELMORA_NIDAQ_FUNCTIONS(X) \
    X(Get_DAQ_Device_Info)         \
    X(Init_DA_Brds)                \
    X(AI_Configure)                \
    X(Timeout_Config)              \
    X(DAQ_Rate)                    \
    X(DAQ_DB_Config)               \
    X(DAQ_DB_HalfReady)            \
    X(Config_DAQ_Event_Message)    \
    X(SCAN_Setup)                  \
    X(SCAN_Start)                  \
    X(DAQ_Clear)                   \
    X(DAQ_DB_Transfer)             \
    X(AI_Read)                     \
    X(DIG_Line_Config)             \
    X(DIG_In_Line)

#define VELMORA_NIDAQMX_FUNCTIONS(X)   \
    X(DAQmxGetDevProductType)         \
    X(DAQmxGetReadRawDataWidth)       \
    X(DAQmxGetReadNumChans)           \
    X(DAQmxCreateTask)                \
    X(DAQmxCreateAIVoltageChan)       \
    X(DAQmxStartTask)                 \
    X(DAQmxStopTask)                  \
    X(DAQmxClearTask)                 \
    X(DAQmxGetErrorString)            \
    X(DAQmxSetAIRngLow)               \
    X(DAQmxSetAIRngHigh)              \
    X(DAQmxCfgSampClkTiming)          \
    X(DAQmxGetReadAvailSampPerChan)   \
    X(DAQmxReadRaw)                   \
    X(DAQmxGetAIResolution)           \
    X(DAQmxReadAnalogScalarF64)

#define VELMORA_NI_POINTER(function) decltype(&boardlib::function) function = nullptr;
struct NiDaqFunctions {
    VELMORA_NIDAQ_FUNCTIONS(VELMORA_NI_POINTER)
};
struct NiDaqmxFunctions {
    VELMORA_NIDAQMX_FUNCTIONS(VELMORA_NI_POINTER)
};
#undef VELMORA_NI_POINTER

// The result of a call to a function the library lacks.
inline constexpr std::int16_t NiMissingFunction = -32768;

template <class Function, class... Args>
auto NiCall(Function function, Args... args) -> decltype(function(args...))
{
    return function ? function(args...) : NiMissingFunction;
}

// True when the library is loaded; the first call loads it. For NI-DAQmx
// the first call also probes the devices "Dev0" to "Dev9" (ListNiMxDevices).
bool NiDaqAvailable();
bool NiDaqmxAvailable();
// The tables, every entry empty while the library is not loaded.
const NiDaqFunctions& NiDaq();
const NiDaqmxFunctions& NiDaqmx();
// The resolution of NI-DAQmx device n (0..9) as the probe found it.
std::uint32_t NiMxProbedResolution(int device);

// For tests: the libraries are forgotten, and looked for again at the next
// question. Only while no other thread uses them.
void ForgetNiLibraries();
