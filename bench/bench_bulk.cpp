// Bulk analysis of three 60 s stereo recordings at 192 kHz through the
// "Bulk Sound File Analysis" form in the running program (read as fast as
// possible, without playback), as a real-time factor (seconds of sound per
// second of clock), beside direct runs (input device 4) of the same
// recordings, one click file each. The program runs from a fresh settings
// folder and makes the click-file folders itself; each repetition writes
// into folders of its own there (kept until the program ends: the program
// works in the last one). The counter x_direct is the bulk time over the
// direct time; the median of 5 repetitions is the figure.
#include "BenchProgram.h"
#include "tests/support/TestWav.h"

#include "app/RunControl.h"
#include "identification/BulkSoundFiles.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRate = 192000;
constexpr std::uint32_t kSeconds = 60;
constexpr int kFiles = 3;

// Quiet noise with a click on both channels every quarter second, the
// second channel 5 samples late; written once into the folder "sound" of
// the program's settings folder.
fs::path Recordings(const fs::path& home)
{
    const fs::path folder = home / "sound";
    fs::create_directories(folder);
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kFiles; ++i) {
        const fs::path path = folder / ("rec" + std::to_string(i) + ".wav");
        std::error_code error;
        if (fs::file_size(path, error) == 44 + std::uintmax_t{kRate} * kSeconds * 4)
            continue;
        if (samples.empty()) {
            samples.resize(std::size_t{kRate} * kSeconds * 2);
            std::uint32_t noise = 12345;
            for (std::size_t s = 0; s < samples.size(); ++s) {
                noise = noise * 1664525u + 1013904223u;
                samples[s] = static_cast<std::int16_t>(static_cast<int>(noise >> 24) - 128);
            }
            for (std::size_t frame = kRate / 4; frame + 64 < kRate * std::size_t{kSeconds}; frame += kRate / 4)
                for (std::size_t k = 0; k < 40; ++k) {
                    const auto value = static_cast<std::int16_t>(20000 * std::sin(0.8 * static_cast<double>(k)) *
                                                                 std::exp(-0.1 * static_cast<double>(k)));
                    samples[(frame + k) * 2] = value;
                    samples[(frame + k + 5) * 2 + 1] = value;
                }
        }
        testwav::WriteWav(path, kRate, 2, samples);
    }
    return folder;
}

void SetClickFolder(const fs::path& folder)
{
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
}

// Each recording read directly (device 4) into a new click file.
double DirectRuns(TSonadexApp& app, const fs::path& folder)
{
    TSonadexMDIClient& client = *app.MDIClient();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFiles; ++i) {
        g_InputDeviceParams.deviceType = 4;
        g_WavInputName.Clear();
        const fs::path path = folder / ("rec" + std::to_string(i) + ".wav");
        std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", path.c_str());
        client.CmFileNew();
        if (client.OpenWavFile() != 0)
            return -1;
        client.CmStart();
        while (g_DetectionThread || app.GetMode() != 1)
            app.processEvents();
        client.CmFileSave();
    }
    return benchprogram::SecondsSince(start);
}

double BulkRun(TSonadexApp& app, const fs::path& folder, const fs::path& output)
{
    app.MDIClient()->runCommand(22);
    TBulkSoundFiles& form = *BulkSoundFilesForm();
    form.setText(TBulkSoundFiles::soundDir, folder.string());
    form.setText(TBulkSoundFiles::clickDir, output.string());
    form.setCheck(TBulkSoundFiles::includeSubFolders, 0);
    form.setCheck(TBulkSoundFiles::playback, 0);
    form.setCheck(TBulkSoundFiles::noplayback, 1);
    const auto start = std::chrono::steady_clock::now();
    form.click(TBulkSoundFiles::buttonStart);
    while (form.Running())
        app.processEvents();
    return benchprogram::SecondsSince(start);
}

std::size_t ClickFiles(const fs::path& folder)
{
    std::error_code error;
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder, error))
        count += entry.path().extension() == ".clk";
    return count;
}

void BM_BulkAnalysis(benchmark::State& state)
{
    static int repetition = 0;
    benchprogram::Program& program = benchprogram::Program::Instance();
    TSonadexApp& app = program.app();
    const fs::path folder = Recordings(program.home());
    const fs::path output = program.home() / ("clicks" + std::to_string(repetition++));
    double bulk = 0;
    double direct = 0;
    for (auto _ : state) {
        SetClickFolder(output / "direct");
        const double directSeconds = DirectRuns(app, folder);
        const double bulkSeconds = BulkRun(app, folder, output / "bulk");
        const std::size_t directFiles = ClickFiles(output / "direct");
        const std::size_t bulkFiles = ClickFiles(output / "bulk");
        if (directSeconds < 0 || program.anyBoxShown() || BulkSoundFilesForm()->SkippedFiles().size() != 0 ||
            directFiles != kFiles || bulkFiles != kFiles) {
            const std::string why = "a recording was not analysed: " + std::to_string(directFiles) + " direct and " +
                                    std::to_string(bulkFiles) + " bulk click files" +
                                    (directSeconds < 0 ? ", a WAV file did not open" : "") +
                                    (program.anyBoxShown() ? ", a message box was shown" : "") +
                                    (BulkSoundFilesForm()->SkippedFiles().empty() ? "" : ", files were skipped");
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(bulkSeconds);
        bulk += bulkSeconds;
        direct += directSeconds;
    }
    const double sound = static_cast<double>(kFiles * kSeconds) * static_cast<double>(state.iterations());
    if (bulk > 0 && direct > 0) {
        state.counters["rtf_bulk"] = sound / bulk;
        state.counters["rtf_direct"] = sound / direct;
        state.counters["x_direct"] = bulk / direct;
    }
}

} // namespace

BENCHMARK(BM_BulkAnalysis)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return benchprogram::RunBenchmarks(argc, argv); }
