#include "identification/IdentificationStart.h"

#include "app/CommandEnablers.h"
#include "identification/ClickClassifier.h"
#include "session/ClickIdSettings.h"
#include "identification/MatlabEngine.h"
#include "model/IdentificationServices.h"
#include "session/EventDatabase.h"

#include <memory>

namespace {

class Identification : public IdentificationServices {
public:
    void CreateClickIdSettings() override { ::CreateClickIdSettings(); }
    void CloseEventDatabase() override { CloseOfflineDatabase(); }
    void CloseMatlabEngine() override { matlabEngine()->CloseMatlabEngine(); }
};

// What the command enablers ask of the event database.
class DatabaseState : public EventDatabaseState {
public:
    int IsDatabaseClosed() const override { return ::IsDatabaseClosed(); }
    bool HasGpsTable() const override { return ::HasGpsTable(); }
};

} // namespace

void InstallIdentification()
{
    installIdentificationServices(std::make_shared<Identification>());
    installEventDatabaseState(std::make_shared<DatabaseState>());
    InstallClickClassifier();
}
