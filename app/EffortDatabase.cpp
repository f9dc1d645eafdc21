/*
 * Keeps one connection to the effort logging database and writes rows through it. A row operation
 * opens the database on demand with the path from the settings, prepares a write statement and
 * then runs its insert. Results go back to the caller as status numbers, and what comes of a write
 * is also posted to the owner window, which is remembered between calls.
 */
#include "app/EffortDatabase.h"

#include "app/EffortConnection.h"
#include "app/MainMessages.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"

#include <cstring>
#include <memory>

namespace {

enum EffortStatus : int { StatusOk = 0, StatusCantOpen = 1, StatusCantWrite = 4, StatusNoOdbc = 5 };

struct EffortState {
    plat::WindowHandle owner = 0;
    std::unique_ptr<EffortConnection> connection;   // set while connected
};

EffortState& State()
{
    static EffortState state;
    return state;
}

int Post(int status)
{
    plat::postMessage(State().owner, MainMsgDbStatus, static_cast<plat::WParam>(status));
    return status;
}

std::string SettingsPath()
{
    return FixedText(g_StatusDbParams.path);
}

// A row operation's open of a closed database: a failure is posted and
// given; after a success the row is written.
int OpenForRow()
{
    if (State().connection)
        return StatusOk;
    const int result = OpenEffortDatabase({}, {});
    return result == StatusOk ? StatusOk : Post(result);
}

} // namespace

int OpenEffortDatabase(plat::WindowHandle owner, const std::string& path)
{
    EffortState& state = State();
    // A null owner keeps the window of an earlier open; OpenForRow relies on this when it reopens
    // without naming one.
    if (owner)
        state.owner = owner;
    if (!EffortOdbcReady())
        return Post(StatusNoOdbc);
    // The old connection goes before the new one is tried, so a failed open leaves none and the
    // next row operation tries again.
    CloseEffortDatabase();
    // Whatever the open allocated goes with the object when it fails.
    auto connection = std::make_unique<EffortConnection>();
    const int result = connection->Open(state.owner, path.empty() ? SettingsPath() : path);
    if (result == StatusOk)
        state.connection = std::move(connection);
    return result;
}

void CloseEffortDatabase()
{
    if (!EffortOdbcReady())
        Post(StatusNoOdbc);
    State().connection.reset();
}

int WriteVelmoraStatus()
{
    if (!EffortOdbcReady())
        return Post(StatusNoOdbc);
    if (const int opened = OpenForRow(); opened != StatusOk)
        return opened;
    // OpenForRow gives StatusOk only with a connection set, so the pointer can be followed here.
    EffortConnection& connection = *State().connection;
    const bool written = connection.PrepareWriteStatement(State().owner) &&
                         connection.ExecuteWrite("INSERT INTO VelmoraStatus ( Anything ) VALUES ( 1 )");
    return Post(written ? StatusOk : StatusCantWrite);
}

int LogEffort(int kind)
{
    if (!EffortOdbcReady())
        return Post(StatusNoOdbc);
    // With logging off the call succeeds without opening the database or posting a status.
    if (!g_StatusDbParams.loggingOn)
        return StatusOk;
    if (const int opened = OpenForRow(); opened != StatusOk)
        return opened;
    EffortConnection& connection = *State().connection;
    const bool statement = connection.PrepareWriteStatement(State().owner);
    // The status shown is the one the query posts, unless the insert fails.
    const std::int32_t reference = GetLastGpsRef();
    if (!statement || !connection.InsertEffort(kind == 1 ? "Start" : "Stop", reference, g_ClickFilePath))
        return Post(StatusCantWrite);
    return StatusOk;
}

// Posts the query's outcome itself, which is why LogEffort posts nothing more after a successful
// insert. A failed query gives 0, and LogEffort still goes on to its insert with that reference.
std::int32_t GetLastGpsRef()
{
    EffortState& state = State();
    std::optional<std::int32_t> reference;
    if (state.connection)
        reference = state.connection->QueryLastGpsRef(state.owner);
    else
        plat::messageBox(state.owner, "no hSQLFetch handle", "Error");
    if (!reference) {
        plat::messageBox(state.owner, "Poor request", "Error");
        Post(StatusCantWrite);
        return 0;
    }
    Post(StatusOk);
    return *reference;
}
