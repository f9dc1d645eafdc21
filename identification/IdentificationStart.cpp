/*
 * Joins the identification code to the rest of the program at start: it hands the command enablers
 * an object that forwards their two database questions to the event database's free functions,
 * installs the click classifier, and only then makes the click identification settings.
 */
#include "identification/IdentificationStart.h"

#include "app/CommandEnablers.h"
#include "identification/ClickClassifier.h"
#include "session/ClickIdSettings.h"
#include "identification/MatlabEngine.h"
#include "session/EventDatabase.h"

#include <memory>

namespace {

// What the command enablers ask of the event database.
class DatabaseState : public EventDatabaseState {
public:
    int IsDatabaseClosed() const override { return ::IsDatabaseClosed(); }
    bool HasGpsTable() const override { return ::HasGpsTable(); }
};

} // namespace

void InstallIdentification()
{
    installEventDatabaseState(std::make_shared<DatabaseState>());
    InstallClickClassifier();
}

void StartIdentification()
{
    InstallIdentification();
    CreateClickIdSettings();
}

void CloseMatlabEngine() { matlabEngine()->CloseMatlabEngine(); }
