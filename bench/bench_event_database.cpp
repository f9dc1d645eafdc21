// The event database's flush of 10,000 and 100,000 new labelled clicks,
// beside a plain prepared insert of the same rows through SQLite's own API
// in one transaction, measured in the same run (counter x_sqlite: the
// flush's time over the plain insert's; aim: 2 at most). Beside them, the
// same rows through the same driver with no program around it, one row to
// a statement (a bare loop) and several (a batched loop), each with its
// own x_sqlite: what the driver costs of what remains. And the read of the
// rows back onto the clicks of the section. Rows per second are reported
// as items_per_second.
#include "BenchApp.h"
#include "display/ClickServices.h"
#include "identification/BatchedInsert.h"
#include "identification/EventDatabase.h"
#include "identification/OfflineEvent.h"
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// The rows of a flush of clicks 1 to clicks inserted with SQLite's own API
// into the clicks table of a fresh file made by the program: one prepared
// statement, one transaction. Returns the seconds from the prepare to the
// commit.
double PlainSqliteInsert(Bench& bench, int clicks)
{
    const std::string path = bench.OpenFresh();
    const std::string insert = GetEventDatabase()->Clicks().BuildInsert();
    CloseOfflineDatabase();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr);
    char date[32];
    for (int n = 1; n <= clicks; ++n) {
        const int seconds = n / 44;
        std::snprintf(date, sizeof date, "2011-03-03 %02d:%02d:%02d", 2 + seconds / 3600, 12 + seconds / 60 % 48,
                      seconds % 60);
        sqlite3_bind_int(statement, 1, 1);
        sqlite3_bind_text(statement, 2, "bench.clk", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, 0);
        sqlite3_bind_int(statement, 4, n);
        sqlite3_bind_text(statement, 5, date, -1, SQLITE_STATIC);
        sqlite3_bind_double(statement, 6, 40605.09 + n / 44100.0 / 86400.0);
        for (int column = 7; column <= 10; ++column)
            sqlite3_bind_double(statement, column, static_cast<float>(n % 90) + 0.5f);
        sqlite3_bind_int(statement, 11, 0);
        sqlite3_bind_int(statement, 12, 0);
        sqlite3_bind_double(statement, 13, 0.0);
        for (int column = 14; column <= 18; ++column)
            sqlite3_bind_int(statement, column, 0);
        sqlite3_bind_int(statement, 19, 2);
        sqlite3_bind_int(statement, 20, 1);
        sqlite3_step(statement);
        sqlite3_reset(statement);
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
        plain += PlainSqliteInsert(bench, clicks);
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

// The values of row n in a parameter set, from parameter number first + 1.
void SetRow(OdbcParameters& p, std::size_t first, int n)
{
    p.SetInteger(first + 1, 1);
    p.SetText(first + 2, "bench.clk");
    p.SetSmallInt(first + 3, 0);
    p.SetInteger(first + 4, n);
    p.SetText(first + 5, "2011-03-02 12:00:00");
    p.SetDouble(first + 6, 40604.5 + n / 86400.0);
}

// rowsPerStatement 1: the bare loop, one row to a statement.
void BM_BareInsertLoop(benchmark::State& state)
{
    const int clicks = static_cast<int>(state.range(0));
    const auto rowsPerStatement = static_cast<std::size_t>(state.range(1));
    Bench bench(0);
    WithPlainInsert(
        state, bench, clicks, [&] { bench.OpenFresh(); },
        [&] {
            OdbcConnection& connection = GetEventDatabase()->Connection();
            OdbcTransaction transaction(connection);
            BatchedInsert insert(connection, GetEventDatabase()->Clicks(), rowsPerStatement);
            for (int n = 1; n <= clicks; ++n) {
                const auto [p, first] = insert.Add();
                SetRow(p, first, n);
                if (insert.Full())
                    insert.Send();
            }
            insert.Send();
            transaction.Commit();
        });
}
BENCHMARK(BM_BareInsertLoop)
    ->ArgNames({"rows", "per_statement"})
    ->Args({10000, 1})
    ->Args({10000, 64})
    ->Args({100000, 1})
    ->Args({100000, 64})
    ->Unit(benchmark::kMillisecond);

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
