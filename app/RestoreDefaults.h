// "Restore Sperm Whale defaults" and "Porpoise...": after the
// user agrees, every settings block but the event storage returns to its
// built-in values (the porpoise set then overwrites the trigger, device,
// threshold and filter values for 500 kHz harbour porpoise work) and the
// defaults file is rewritten. Nothing happens while the program is busy:
// the detection thread reads these blocks during a run.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

void CmRestoreSpermWhale(plat::WindowHandle client);
void CmRestorePorpoise(plat::WindowHandle client);

// The porpoise values over the present blocks.
void ApplyPorpoiseValues();
