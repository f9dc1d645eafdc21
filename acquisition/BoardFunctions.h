// The functions of the data-acquisition boards' libraries that the program
// looks up by name at run time: the ComputerBoards library ("cbw32.dll"),
// NI-DAQ ("nidaq32.dll") and NI-DAQmx ("nicaiu.dll"). They are declared
// here, with C linkage, as the program calls them; the program never links
// against them, it only takes the types of their addresses. Functions the
// program looks up but never calls are declared without arguments.
//
// The simulated libraries of tools/board_sim define them from these same
// declarations.
//
// Threads: declarations only.
#pragma once
#include <cstdint>

namespace boardlib {

// Sizes of the text buffers the program hands the libraries.
inline constexpr int CbTextSize = 80;          // cbGetErrMsg, cbGetBoardName
inline constexpr std::uint32_t MxTextSize = 256;   // DAQmxGetErrorString

// ComputerBoards: the memory a background scan fills, owned by the library.
using CbMemory = void*;
// ComputerBoards cbErrHandling values and cbAInScan options.
inline constexpr int CbReportAll = 3, CbStopAll = 2, CbDontReport = 0, CbDontStop = 0;
inline constexpr int CbBackgroundContinuous = 3;
// cbGetStatus: the scan runs.
inline constexpr std::int16_t CbRunning = 1;

// NI-DAQ: Get_DAQ_Device_Info's item for the device type code.
inline constexpr std::uint32_t NiDeviceTypeCode = 15300;

// NI-DAQmx: a task, and the values the program passes.
using DaqmxTask = void*;
inline constexpr std::int32_t MxDifferential = 10106, MxReferencedSingleEnded = 10083,
                              MxNonReferencedSingleEnded = 10078;
inline constexpr std::int32_t MxVolts = 10348, MxRising = 10280, MxContinuous = 10123;

extern "C" {

// ---- ComputerBoards. Results: 0 on success, else an error number.
int cbGetRevision(float* libraryRevision, float* driverRevision);
int cbErrHandling(int reporting, int handling);
// Scans channels low..high into memory; the rate (samples per second per
// channel) comes back as the board really uses it.
int cbAInScan(int board, int lowChannel, int highChannel, std::int32_t count, std::int32_t* rate, int range,
              CbMemory memory, int options);
int cbStopBackground(int board);
// Status CbRunning or 0, samples done, index of the last completed sample
// in the memory (-1 before the first).
int cbGetStatus(int board, std::int16_t* status, std::int32_t* count, std::int32_t* index);
CbMemory cbWinBufAlloc(std::int32_t samples);
int cbWinBufFree(CbMemory memory);
int cbWinBufToArray(CbMemory memory, std::uint16_t* destination, std::int32_t first, std::int32_t count);
// Strips the channel tags from 12-bit data in place, into channelTags.
int cbAConvertData(int board, std::int32_t samples, std::uint16_t* data, std::uint16_t* channelTags);
// text: CbTextSize bytes.
int cbGetErrMsg(int error, char* text);
int cbGetBoardName(int board, char* name);

// ---- NI-DAQ. Results: 0 on success, else an error number.
std::int16_t Get_DAQ_Device_Info(std::int16_t board, std::uint32_t item, std::uint32_t* value);
std::int16_t Init_DA_Brds(std::int16_t board, std::int16_t* deviceCode);
std::int16_t AI_Configure(std::int16_t board, std::int16_t channel, std::int16_t inputMode, std::int16_t inputRange,
                          std::int16_t polarity, std::int16_t driveAis);
std::int16_t Timeout_Config(std::int16_t board, std::int32_t ticks);
std::int16_t DAQ_Rate(double rate, std::int16_t units, std::int16_t* timebase, std::uint16_t* interval);
std::int16_t DAQ_DB_Config(std::int16_t board, std::int16_t doubleBuffering);
std::int16_t DAQ_DB_HalfReady(std::int16_t board, std::int16_t* halfReady, std::int16_t* stopped);
std::int16_t Config_DAQ_Event_Message();
std::int16_t SCAN_Setup(std::int16_t board, std::int16_t channels, const std::int16_t* channelList,
                        const std::int16_t* gainList);
std::int16_t SCAN_Start(std::int16_t board, std::int16_t* buffer, std::uint32_t samples, std::int16_t timebase,
                        std::uint16_t interval, std::int16_t scanTimebase, std::uint16_t scanInterval);
std::int16_t DAQ_Clear(std::int16_t board);
std::int16_t DAQ_DB_Transfer(std::int16_t board, std::int16_t* destination, std::uint32_t* points,
                             std::int16_t* stopped);
std::int16_t AI_Read();
std::int16_t DIG_Line_Config();
std::int16_t DIG_In_Line();

// ---- NI-DAQmx. Results: 0 on success, a negative error number on failure.
std::int32_t DAQmxGetDevProductType(const char* device, char* productType, std::uint32_t size);
std::int32_t DAQmxGetReadRawDataWidth();
std::int32_t DAQmxGetReadNumChans();
std::int32_t DAQmxCreateTask(const char* name, DaqmxTask* task);
std::int32_t DAQmxCreateAIVoltageChan(DaqmxTask task, const char* physicalChannel, const char* channelName,
                                      std::int32_t terminalConfig, double minimum, double maximum,
                                      std::int32_t units, const char* customScale);
std::int32_t DAQmxStartTask(DaqmxTask task);
std::int32_t DAQmxStopTask(DaqmxTask task);
std::int32_t DAQmxClearTask(DaqmxTask task);
std::int32_t DAQmxGetErrorString(std::int32_t error, char* text, std::uint32_t size);
std::int32_t DAQmxSetAIRngLow(DaqmxTask task, const char* channel, double volts);
std::int32_t DAQmxSetAIRngHigh(DaqmxTask task, const char* channel, double volts);
std::int32_t DAQmxCfgSampClkTiming(DaqmxTask task, const char* source, double rate, std::int32_t activeEdge,
                                   std::int32_t sampleMode, std::uint64_t samplesPerChannel);
std::int32_t DAQmxGetReadAvailSampPerChan(DaqmxTask task, std::uint32_t* samplesPerChannel);
// Interleaved signed 16-bit frames; samplesRead per channel.
std::int32_t DAQmxReadRaw(DaqmxTask task, std::int32_t samplesPerChannel, double timeout, void* destination,
                          std::uint32_t bytes, std::int32_t* samplesRead, std::int32_t* bytesPerSample,
                          std::uint32_t* reserved);
std::int32_t DAQmxGetAIResolution();
std::int32_t DAQmxReadAnalogScalarF64(DaqmxTask task, double timeout, double* value, std::uint32_t* reserved);

} // extern "C"

} // namespace boardlib
