// The event database tests without windows: the clicks in memory call the
// events' own services.
#include "session/EventClickServices.h"
#include "tests/support/EventDatabaseTestSupport.h"

std::shared_ptr<OldClickServices> eventdb_test::InstallClickServices() { return InstallEventClickServices(); }
