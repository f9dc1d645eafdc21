// What the application frame uses of identification and events: the
// click-identification settings made at start, and the closing of the event
// database and of the Matlab engine at shut-down. The identification
// subsystem installs its implementation at start; until then a stand-in
// answers.
//
// Threads: GUI thread only (install before the entry routine builds the
// application object).
#pragma once
#include <memory>

class IdentificationServices {
public:
    virtual ~IdentificationServices() = default;

    // TClickIdSettings::TClickIdSettings for the one g_ClickIdSettings object
    // of the run (it loads "SDXClickID.ini"); never deleted.
    virtual void CreateClickIdSettings() = 0;
    // Closes the event database when one is open; safe when none is.
    virtual void CloseEventDatabase() = 0;
    // Closes the Matlab engine when one is open.
    virtual void CloseMatlabEngine() = 0;
};

IdentificationServices& identificationServices();
std::shared_ptr<IdentificationServices> installIdentificationServices(
    std::shared_ptr<IdentificationServices> services);

// The names the frame calls, forwarding to the installed services.
inline void CloseEventDatabase() { identificationServices().CloseEventDatabase(); }
inline void CloseMatlabEngine() { identificationServices().CloseMatlabEngine(); }
