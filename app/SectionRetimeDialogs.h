// The two dialogs that change section start times: "SETTIME" edits one
// section's start, "SETTIMES" takes the start of the first section and the
// step between sections. Each checks its fields on OK, names the first
// field out of range ("Parameter out of range") and stays open.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/SetTimesControls.h"
#include "session/SectionRetime.h"

#include <cstdint>

class SetOneTime : public plat::Dialog {
public:
    // Edits time in place on OK (its milliseconds stay).
    SetOneTime(plat::WindowHandle parent, plat::SystemTime& time);
    void setupWindow() override;
    bool canClose() override;

private:
    plat::SystemTime& time_;
};

// What "SETTIMES" keeps between its runs.
struct SetTimesValues {
    plat::SystemTime start;           // the first section's new start
    std::uint32_t incrementSeconds = 0;
    std::int32_t hours = 0, minutes = 0, seconds = 0;   // the last increment
};

class SetTimes : public plat::Dialog {
public:
    // The start fields begin with firstStart, the increment with the last one used.
    SetTimes(plat::WindowHandle parent, const plat::SystemTime& firstStart);
    void setupWindow() override;
    bool canClose() override;

private:
    plat::SystemTime firstStart_;
};

// The values of the last SETTIMES closed with OK (at first: the time the
// program started and no increment).
SetTimesValues& LastSetTimes();
// Runs SETTIMES modally; its result.
int RunSetTimes(plat::WindowHandle parent, const plat::SystemTime& firstStart);

// "Set Section Times...": every section of the open file gets a new start.
void CmSetSectionTimes(plat::WindowHandle client);
