// What clicks in memory call upward, as the displays and the events answer
// it: a deleted click is forgotten by the bearing/time display and the
// spectrum window, clicks join and leave events, an event gives its number
// and colour, and a flush writes the event database; a shown click goes to
// the waveform and spectrum windows, and a tracked click's new header to
// its copy on the map. The events' part is session/EventClickServices.h.
// Threads: GUI thread only.
#pragma once
#include "model/OldClickServices.h"

#include <memory>

// Installs these services; the previous ones are returned.
std::shared_ptr<OldClickServices> InstallDisplayClickServices();
