// The event database's flush of 20,000 new labelled clicks, beside a bare
// loop that inserts the same rows with one prepared statement in one
// transaction through the same driver, and the read of those rows back
// onto the clicks of the section. Rows per second are reported as
// items_per_second; the flush should stay within about twice the bare loop.
#include "BenchApp.h"
#include "display/ClickServices.h"
#include "identification/EventDatabase.h"
#include "identification/OfflineEvent.h"
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int Clicks = 20000;
namespace fs = std::filesystem;

// A section with 20,000 clicks in memory and a fresh database file.
class Bench {
public:
    Bench()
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
        for (int n = 1; n <= Clicks; ++n) {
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
    void OpenFresh()
    {
        CloseOfflineDatabase();
        const std::string path = (folder_ / ("events" + std::to_string(++round_) + ".db")).string();
        fs::remove(path);
        OpenEventDatabase(0, path);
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

void BM_FlushNewClicks(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.OpenFresh();
        bench.LabelAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(FlushDatabase());
    }
    state.SetItemsProcessed(state.iterations() * Clicks);
}
BENCHMARK(BM_FlushNewClicks)->Unit(benchmark::kMillisecond);

void BM_BareInsertLoop(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.OpenFresh();
        OdbcConnection& connection = GetEventDatabase()->Connection();
        OdbcParameters p({OdbcType::Integer, OdbcType::Text, OdbcType::SmallInt, OdbcType::Integer, OdbcType::Text,
                          OdbcType::Double, OdbcType::Real, OdbcType::Real, OdbcType::Real, OdbcType::Real,
                          OdbcType::SmallInt, OdbcType::SmallInt, OdbcType::Real, OdbcType::Bit, OdbcType::Bit,
                          OdbcType::Bit, OdbcType::Bit, OdbcType::Bit, OdbcType::SmallInt, OdbcType::SmallInt});
        state.ResumeTiming();
        OdbcTransaction transaction(connection);
        OdbcStatement insert(connection);
        insert.Prepare(GetEventDatabase()->Clicks().BuildInsert());
        p.SetText(2, "bench.clk");
        p.SetText(5, "2011-03-02 12:00:00");
        for (int n = 1; n <= Clicks; ++n) {
            p.SetInteger(1, 1);
            p.SetInteger(4, n);
            p.SetDouble(6, 40604.5 + n / 86400.0);
            insert.Execute(&p);
        }
        transaction.Commit();
    }
    state.SetItemsProcessed(state.iterations() * Clicks);
}
BENCHMARK(BM_BareInsertLoop)->Unit(benchmark::kMillisecond);

void BM_ReadSectionClicks(benchmark::State& state)
{
    Bench bench;
    bench.OpenFresh();
    bench.LabelAll();
    FlushDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckOrphanClicks());
    state.SetItemsProcessed(state.iterations() * Clicks);
}
BENCHMARK(BM_ReadSectionClicks)->Unit(benchmark::kMillisecond);

} // namespace
