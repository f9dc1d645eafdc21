// The event database tests of the forms: the clicks in memory call the
// windows' services, as in the program.
#include "display/ClickServices.h"
#include "tests/support/EventDatabaseTestSupport.h"

std::shared_ptr<OldClickServices> eventdb_test::InstallClickServices() { return InstallDisplayClickServices(); }
