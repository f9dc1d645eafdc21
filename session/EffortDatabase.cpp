#include "session/EffortDatabase.h"

#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/files/FileIdentity.h"
#include "session/EffortConnection.h"
#include "session/SessionListener.h"
#include "session/SessionMessages.h"

#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace {

enum EffortStatus : int { StatusOk = 0, StatusCantOpen = 1, StatusCantWrite = 4, StatusNoOdbc = 5 };

// A "Start" or "Stop" row that is still to be written.
struct EffortRow {
    std::string status;
    std::string fileName;   // the click file at the time of the start or stop
};

struct EffortState {
    plat::WindowHandle owner = 0;
    std::unique_ptr<EffortConnection> connection;   // set while connected
    std::string path;                               // the file connected to
    std::optional<plat::FileIdentity> identity;     // that file as it was opened
    std::string openFailure;                        // the database's reason when the last open failed
    std::deque<EffortRow> kept;                     // rows not yet written, oldest first
    bool told = false;                              // a failure was told since the last row written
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

// One box per failure: the next one only after a row has been written.
void Tell(const std::string& text)
{
    EffortState& state = State();
    if (std::exchange(state.told, true))
        return;
    sessionListener().Message(state.owner, text, "Error", plat::MB_OK);
}

void TellKept(const std::string& path, const std::string& what)
{
    Tell("The effort database " + path + " " + what +
         ": the \"Start\" and \"Stop\" rows not yet written are kept and written once it can be written");
}

// A connection whose file was deleted or replaced since it was opened would
// write where nobody reads: it is closed, to be opened again by path.
void DropChangedFile()
{
    EffortState& state = State();
    if (!state.connection || plat::fileIdentity(state.path) == state.identity)
        return;
    state.connection.reset();
    TellKept(state.path, "was deleted or replaced while it was open");
}

// A row operation's open of a closed database: a failure is posted and
// given; after a success the row is written.
int OpenForRow()
{
    DropChangedFile();
    if (State().connection)
        return StatusOk;
    const int result = OpenEffortDatabase({}, {});
    return result == StatusOk ? StatusOk : Post(result);
}

// Writes the kept rows, oldest first, each with the GPS reference of the
// moment; the first that fails stays with those after it.
int WriteKeptRows()
{
    EffortState& state = State();
    if (state.kept.empty())
        return StatusOk;
    if (const int opened = OpenForRow(); opened != StatusOk) {
        if (opened == StatusCantOpen)
            TellKept(state.path, "cannot be opened (" + state.openFailure + ")");
        return opened;
    }
    EffortConnection& connection = *state.connection;
    if (!connection.PrepareWriteStatement(state.owner))
        return Post(StatusCantWrite);
    while (!state.kept.empty()) {
        // The status shown is the one the query posts, unless the insert fails.
        const std::int32_t reference = GetLastGpsRef();
        const EffortRow& row = state.kept.front();
        // A query that met a lock ends the step: the insert would wait for it too.
        if (connection.Locked() || !connection.InsertEffort(row.status, reference, row.fileName)) {
            TellKept(state.path, "could not be written (" + connection.Reason() + ")");
            return Post(StatusCantWrite);
        }
        state.kept.pop_front();
        state.told = false;
    }
    return StatusOk;
}

} // namespace

int OpenEffortDatabase(plat::WindowHandle owner, const std::string& path)
{
    EffortState& state = State();
    if (owner)
        state.owner = owner;
    if (!EffortOdbcReady())
        return Post(StatusNoOdbc);
    CloseEffortDatabase();
    state.path = path.empty() ? SettingsPath() : path;
    // Whatever the open allocated goes with the object when it fails.
    auto connection = std::make_unique<EffortConnection>();
    const int result = connection->Open(state.owner, state.path);
    if (result == StatusOk) {
        state.identity = plat::fileIdentity(state.path);
        state.connection = std::move(connection);
    }
    state.openFailure = connection ? connection->Reason() : std::string();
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
    if (const int kept = WriteKeptRows(); kept != StatusOk)
        return kept;
    if (const int opened = OpenForRow(); opened != StatusOk)
        return opened;
    EffortConnection& connection = *State().connection;
    const bool written = connection.PrepareWriteStatement(State().owner) &&
                         connection.ExecuteWrite("INSERT INTO VelmoraStatus ( Anything ) VALUES ( 1 )");
    return Post(written ? StatusOk : StatusCantWrite);
}

int LogEffort(int kind)
{
    if (!EffortOdbcReady())
        return Post(StatusNoOdbc);
    if (!g_StatusDbParams.loggingOn)
        return StatusOk;
    State().kept.push_back({kind == 1 ? "Start" : "Stop", g_ClickFilePath});
    return WriteKeptRows();
}

std::int32_t GetLastGpsRef()
{
    EffortState& state = State();
    std::optional<std::int32_t> reference;
    if (state.connection)
        reference = state.connection->QueryLastGpsRef(state.owner);
    else
        sessionListener().Message(state.owner, "no hSQLFetch handle", "Error", plat::MB_OK);
    if (!reference) {
        const std::string reason = state.connection ? state.connection->Reason() : std::string("not connected");
        Tell("Poor request\n" + state.path + ": " + reason);
        Post(StatusCantWrite);
        return 0;
    }
    Post(StatusOk);
    return *reference;
}
