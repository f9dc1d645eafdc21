// What the re-analysis form does through the main window: let waiting
// messages through, open the filter editor.
//
// Threads: GUI thread only.
#pragma once

// The toolkit's waiting events (painting, the form's Cancel) and every
// waiting message of the program are handled, then it returns.
void PumpWaitingMessagesViaClient();
// The main window's "Fi&lters and FFT's..." (command 82), sent: it returns
// once the operator has left the editor.
void PostFiltersCommand();
