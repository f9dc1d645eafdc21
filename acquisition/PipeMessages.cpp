/*
 * Registers the pipe protocol's message names and stores the number given for each in an atomic
 * that other threads can read. One table pairs names with numbers, and a single loop handles them
 * all.
 */
#include "acquisition/PipeMessages.h"

#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteAccess.h"

std::atomic<std::uint32_t> PipeMsgPipeCommand{0}, PipeMsgNewSettings{0}, PipeMsgIconNotification{0},
    PipeMsgPoroiseStatus{0}, PipeMsgLastFillTime{0}, PipeMsgGetIpDevice{0}, PipeMsgStartSection{0},
    PipeMsgStopSection{0}, PipeMsgAvailBytes{0}, PipeMsgStartRun{0}, PipeMsgGetADCStatus{0},
    PipeMsgSampleSettings{0};

void RegisterPipeMessages()
{
    struct Name {
        std::atomic<std::uint32_t>* number;
        const char* name;
    };
    // Each name must match the pipe program's spelling exactly, since the text is what leads both
    // programs to the same number.
    const Name names[] = {
        {&PipeMsgPipeCommand, "PipeMsgPipeCommand"}, {&PipeMsgNewSettings, "PipeMsgNewSettings"},
        {&PipeMsgIconNotification, "PipeMsgIconNotification"}, {&PipeMsgPoroiseStatus, "PipeMsgPoroiseStatus"},
        {&PipeMsgLastFillTime, "PipeMsgLastFillTime"}, {&PipeMsgGetIpDevice, "PipeMsgGetIpDevice"},
        {&PipeMsgStartSection, "PipeMsgStartSection"}, {&PipeMsgStopSection, "PipeMsgStopSection"},
        {&PipeMsgAvailBytes, "PipeMsgAvailBytes"}, {&PipeMsgStartRun, "PipeMsgStartRun"},
        {&PipeMsgGetADCStatus, "PipeMsgGetADCStatus"}, {&PipeMsgSampleSettings, "PipeMsgSampleSettings"},
    };
    // They are the pipe program's and ours alike, and carry numbers only.
    for (const Name& entry : names) {
        *entry.number = plat::registerWindowMessage(entry.name);
        // Runs after the store above, because it reads the new number back from the atomic.
        plat::acceptFromOtherProcesses(*entry.number);
    }
}
