// The event database's flush of 10,000 and 100,000 new labelled clicks,
// beside a plain prepared insert of the same rows through SQLite's own API
// in one transaction, measured in the same run (counter x_sqlite: the
// flush's time over the plain insert's; aim: 2 at most). Beside them, each
// with its own x_sqlite, what the ODBC driver costs of it: the same rows
// through the driver with no program around them, one row to a statement
// (the bare loop) and as many as the flush sends (the batched loop), both
// with the flush's kept insert (KeptInsert); and the batched loop's
// statements through SQLite's own API, each prepared at its execution, as
// the driver does with an insert it does not keep. And the read of the rows
// back onto the clicks of the section. Rows per second are reported as
// items_per_second.
#include "BenchApp.h"
#include "display/ClickServices.h"
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "session/BatchedInsert.h"
#include "session/EventDatabase.h"
#include "session/EventDatabaseRows.h"
#include "session/OfflineEvent.h"
#include "session/TableDefinition.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A section with a number of clicks in memory and a fresh database file.
class Bench {
public:
    explicit Bench(int clicks)
    {
        // The progress pop-up of a flush is a window: the toolkit runs headless.
        benchapp::App();
        folder_ = fs::temp_directory_path() / "velmora-bench-eventdb";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(folder_ / "odbcinst.ini") << "[SQLite3]\nDriver=libsqlite3odbc.so\n";
        ::setenv("ODBCSYSINI", folder_.c_str(), 1);
        ::setenv("VELMORA_HOME", folder_.c_str(), 1);
        services_ = InstallDisplayClickServices();
        g_EventStorageParams.storage = 2;
        g_EventStorageParams.databaseEnabled = 1;
        g_ClickFilePath = (folder_ / "bench.clk").string();
        g_ClickFile = &stream_;
        g_CurrentSection = new SectionPoint(0, plat::SystemTime{2011, 3, 3, 2, 12, 0, 0, 0}, 600 * 44100, 0);
        for (int n = 1; n <= clicks; ++n) {
            OldClick* click = OldClick::OldClickFromFile(0);
            ClickHeader header;
            header.StartSample = static_cast<std::uint32_t>(n * 1000);
            header.Samples = 200;
            header.Peak0 = header.Peak1 = 2000;
            header.FilteredAmplitude = 400.0f;
            click->CopyHeader(header, 4);
            click->SetNumber(n);
            click->LinkAsNewest();
        }
    }
    ~Bench()
    {
        CloseOfflineDatabase();
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        DeleteAllSections();
        g_ClickFile = nullptr;
        installOldClickServices(services_);
        fs::remove_all(folder_);
    }
    // A new, empty database file of its own for each round.
    std::string OpenFresh()
    {
        CloseOfflineDatabase();
        const std::string path = (folder_ / ("events" + std::to_string(++round_) + ".db")).string();
        fs::remove(path);
        OpenEventDatabase(0, path);
        return path;
    }
    void LabelAll()
    {
        TOfflineEventInfo info;
        info.Id = 1;
        auto* event = new TOfflineEvent(EventKindDatabase, info);
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            click->SetEvent(EventKindDatabase, event);
    }

private:
    fs::path folder_;
    int round_ = 0;
    ClickFileStream stream_;
    std::shared_ptr<OldClickServices> services_;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The values of the row of click n, as a flush of the bench's clicks
// writes them: the 20 parameters of the clicks table's insert in order.
struct RowValues {
    explicit RowValues(int n) : number(n)
    {
        const int seconds = n / 44;
        std::snprintf(date, sizeof date, "2011-03-03 %02d:%02d:%02d", 2 + seconds / 3600, 12 + seconds / 60 % 48,
                      seconds % 60);
    }
    int number;
    char date[32];
    double DateNum() const { return 40605.09 + number / 44100.0 / 86400.0; }
    float Measure() const { return static_cast<float>(number % 90) + 0.5f; }
};

// Binds a row's values from parameter number first + 1 on; they must stay
// until the statement has run.
void BindRow(sqlite3_stmt* statement, int first, const RowValues& row)
{
    sqlite3_bind_int(statement, first + 1, 1);
    sqlite3_bind_text(statement, first + 2, "bench.clk", -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, first + 3, 0);
    sqlite3_bind_int(statement, first + 4, row.number);
    sqlite3_bind_text(statement, first + 5, row.date, -1, SQLITE_STATIC);
    sqlite3_bind_double(statement, first + 6, row.DateNum());
    for (int column = 7; column <= 10; ++column)
        sqlite3_bind_double(statement, first + column, row.Measure());
    sqlite3_bind_int(statement, first + 11, 0);
    sqlite3_bind_int(statement, first + 12, 0);
    sqlite3_bind_double(statement, first + 13, 0.0);
    for (int column = 14; column <= 18; ++column)
        sqlite3_bind_int(statement, first + column, 0);
    sqlite3_bind_int(statement, first + 19, 2);
    sqlite3_bind_int(statement, first + 20, 1);
}

void SetRow(OdbcParameters& p, std::size_t first, const RowValues& row)
{
    p.SetInteger(first + 1, 1);
    p.SetText(first + 2, "bench.clk");
    p.SetSmallInt(first + 3, 0);
    p.SetInteger(first + 4, row.number);
    p.SetText(first + 5, row.date);
    p.SetDouble(first + 6, row.DateNum());
    for (std::size_t column = 7; column <= 10; ++column)
        p.SetReal(first + column, row.Measure());
    p.SetSmallInt(first + 11, 0);
    p.SetSmallInt(first + 12, 0);
    p.SetReal(first + 13, 0.0f);
    for (std::size_t column = 14; column <= 18; ++column)
        p.SetBit(first + column, false);
    p.SetSmallInt(first + 19, 2);
    p.SetSmallInt(first + 20, 1);
}

// The rows of a flush of clicks 1 to clicks inserted with SQLite's own API
// into the clicks table of a fresh file made by the program, in one
// transaction, rowsPerStatement rows to a statement. With one statement of
// one row it is prepared once: the plain insert, the baseline. With more,
// each statement is prepared, run and dropped, as the ODBC driver does at
// every execution of an insert it does not keep. Returns the seconds from
// the first prepare to the commit.
double SqliteInsert(Bench& bench, int clicks, int rowsPerStatement = 1)
{
    const std::string path = bench.OpenFresh();
    const TableDefinition& table = GetEventDatabase()->Clicks();
    const std::string full = table.BuildInsert(static_cast<std::size_t>(rowsPerStatement));
    const std::string last = table.BuildInsert(static_cast<std::size_t>((clicks - 1) % rowsPerStatement + 1));
    CloseOfflineDatabase();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::vector<RowValues> values;   // never moved: bound where they are
    values.reserve(static_cast<std::size_t>(rowsPerStatement));
    for (int n = 1; n <= clicks; n += rowsPerStatement) {
        const int rows = std::min(rowsPerStatement, clicks - n + 1);
        if (!statement || rowsPerStatement > 1)
            sqlite3_prepare_v2(db, (rows == rowsPerStatement ? full : last).c_str(), -1, &statement, nullptr);
        values.clear();
        for (int row = 0; row < rows; ++row)
            BindRow(statement, row * 20, values.emplace_back(n + row));
        sqlite3_step(statement);
        if (rowsPerStatement > 1) {
            sqlite3_finalize(statement);
            statement = nullptr;
        } else {
            sqlite3_reset(statement);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double taken = Seconds(std::chrono::steady_clock::now() - start);
    sqlite3_close(db);
    return taken;
}

// Runs one insert of the rows per round after its untimed set-up, and the
// plain SQLite insert of the same rows beside it, untimed by the benchmark.
template <typename SetUp, typename Insert>
void WithPlainInsert(benchmark::State& state, Bench& bench, int clicks, SetUp setUp, Insert insert)
{
    double plain = 0.0, timed = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        plain += SqliteInsert(bench, clicks);
        setUp();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        insert();
        timed += Seconds(std::chrono::steady_clock::now() - start);
    }
    state.SetItemsProcessed(state.iterations() * clicks);
    state.counters["sqlite_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.counters["x_sqlite"] = plain > 0 ? timed / plain : 0.0;
}

void BM_FlushNewClicks(benchmark::State& state)
{
    const int clicks = static_cast<int>(state.range(0));
    Bench bench(clicks);
    WithPlainInsert(
        state, bench, clicks,
        [&] {
            bench.OpenFresh();
            bench.LabelAll();
        },
        [] { benchmark::DoNotOptimize(FlushDatabase()); });
}
BENCHMARK(BM_FlushNewClicks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same rows through the ODBC driver with no program around them, in one
// transaction: per_statement 1 is the bare loop, one row to a statement;
// the flush's own number is the batched loop (its rows per statement in the
// counter rows_per_statement).
void BM_BareInsertLoop(benchmark::State& state)
{
    const int clicks = static_cast<int>(state.range(0));
    const auto rowsPerStatement = static_cast<std::size_t>(state.range(1));
    Bench bench(0);
    std::size_t sent = 0;
    WithPlainInsert(
        state, bench, clicks, [&] { bench.OpenFresh(); },
        [&] {
            OdbcConnection& connection = GetEventDatabase()->Connection();
            OdbcTransaction transaction(connection);
            BatchedInsert insert(connection, GetEventDatabase()->Clicks(), rowsPerStatement);
            sent = insert.RowsPerStatement();
            for (int n = 1; n <= clicks; ++n) {
                const auto [p, first] = insert.Add();
                SetRow(p, first, RowValues(n));
                if (insert.Full())
                    insert.Send();
            }
            insert.Send();
            transaction.Commit();
        });
    state.counters["rows_per_statement"] = static_cast<double>(sent);
}
BENCHMARK(BM_BareInsertLoop)
    ->ArgNames({"rows", "per_statement"})
    ->Args({10000, 1})
    ->Args({10000, ClickRowsPerInsert})
    ->Args({100000, 1})
    ->Args({100000, ClickRowsPerInsert})
    ->Unit(benchmark::kMillisecond);

// The batched loop's statements through SQLite's own API, each prepared
// anew, as the driver runs an insert it does not keep: what the kept
// insert spares the flush.
void BM_SqlitePreparedPerStatement(benchmark::State& state)
{
    const int clicks = static_cast<int>(state.range(0));
    Bench bench(0);
    bench.OpenFresh();
    const int rows = static_cast<int>(
        BatchedInsert(GetEventDatabase()->Connection(), GetEventDatabase()->Clicks(), ClickRowsPerInsert)
            .RowsPerStatement());
    double plain = 0.0, timed = 0.0;
    for (auto _ : state) {
        plain += SqliteInsert(bench, clicks);
        const double taken = SqliteInsert(bench, clicks, rows);
        timed += taken;
        state.SetIterationTime(taken);
    }
    state.SetItemsProcessed(state.iterations() * clicks);
    state.counters["sqlite_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.counters["x_sqlite"] = plain > 0 ? timed / plain : 0.0;
    state.counters["rows_per_statement"] = rows;
}
BENCHMARK(BM_SqlitePreparedPerStatement)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadSectionClicks(benchmark::State& state)
{
    constexpr int Clicks = 20000;
    Bench bench(Clicks);
    bench.OpenFresh();
    bench.LabelAll();
    FlushDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckOrphanClicks());
    state.SetItemsProcessed(state.iterations() * Clicks);
}
BENCHMARK(BM_ReadSectionClicks)->Unit(benchmark::kMillisecond);

} // namespace
