// The entry points of libeng.so over one Octave process per engine. Arrays
// travel through files in the engine's private folder, in the exact stored
// form of MxArray.h.
#include "platform/engine/MxArray.h"
#include "platform/engine/OctaveHelpers.h"
#include "platform/engine/OctaveProcess.h"
#include "platform/engine/OctaveProgram.h"
#include "platform/engine/OctaveText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>


#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// How long a call waits for Octave unless the program sets another time.
constexpr auto kDefaultCallDeadline = std::chrono::seconds(30);
} // namespace

// One open engine: the Octave process, the private folder it shares with this library, and the
// caller's settings. engOpen hands an engine out only when octave is set, so the other calls test
// the engine pointer alone and then use octave unchecked.
struct VelmoraEngine {
    std::filesystem::path folder;   // the helpers and the arrays on their way
    std::unique_ptr<engine::OctaveProcess> octave;
    std::chrono::milliseconds deadline = kDefaultCallDeadline;
    // Borrowed from the caller and written by engEvalString, so it must stay valid until
    // engOutputBuffer replaces it or turns it off. While it is not null, outputLength is at least
    // 1.
    char* outputBuffer = nullptr;
    int outputLength = 0;
    bool visible = false;
};

namespace {

// One limit for the set-up code and the first request together; a deadline set later does not
// touch it.
constexpr auto kFirstAnswer = std::chrono::seconds(30);
constexpr auto kQuitGrace = std::chrono::seconds(2);

// The engine's folder for the arrays on their way: in the user's runtime
// folder (memory, private) when there is one, else the temporary folder.
std::filesystem::path MakePrivateFolder()
{
    std::string base = "/tmp";
    // The last variable that is set and not empty wins: XDG_RUNTIME_DIR over TMPDIR, and /tmp when
    // neither is usable.
    for (const char* variable : {"TMPDIR", "XDG_RUNTIME_DIR"})
        if (const char* folder = std::getenv(variable); folder && *folder)
            base = folder;
    std::string pattern = base + "/velmora-engine-XXXXXX";
    // mkdtemp fills in the X's inside pattern itself and makes the folder accessible to this user
    // alone. An empty path tells engOpen that it failed.
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void RemoveFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}

// Octave's settings for the engine: no prompts or pager, no workspace files
// left behind when it is stopped, the desktop's opener as its editor and
// the helpers on its path.
std::string SetUpCode(const std::filesystem::path& folder)
{
    // The addpath has to run before the serve call that follows this code, because Octave finds
    // velmora_engine_serve through it.
    return "PS1(''); PS2(''); more off; crash_dumps_octave_core(false); sighup_dumps_octave_core(false); "
           "sigterm_dumps_octave_core(false); EDITOR('xdg-open'); addpath(" +
           engine::OctaveString(folder.string()) + ")";
}

} // namespace

// The steps build on each other: the folder, the helper files in it, then Octave, which loads them
// from there.
VELMORA_EXPORT Engine* engOpen(const char* startCommand)
{
    auto engine = std::make_unique<VelmoraEngine>();
    engine->folder = MakePrivateFolder();
    if (engine->folder.empty())
        return nullptr;
    if (engine::WriteOctaveHelpers(engine->folder))
        engine->octave = engine::OctaveProcess::Start(
            engine::OctaveProgram(startCommand), SetUpCode(engine->folder),
            [&](const std::string& token) {
                // A callback builds this call because the token exists only once Start has made
                // the process object.
                return "velmora_engine_serve('" + token + "', " +
                       engine::OctaveString((engine->folder / engine::kPutFile).string()) + ", " +
                       engine::OctaveString((engine->folder / engine::kGetFile).string()) + ")";
            },
            kFirstAnswer);
    // Also null when the helpers could not be written, since Start was then never called.
    if (!engine->octave) {
        RemoveFolder(engine->folder);
        return nullptr;
    }
    return engine.release();
}

VELMORA_EXPORT Engine* engOpenSingleUse(const char* startCommand, void*, int* status)
{
    Engine* engine = engOpen(startCommand);
    if (status)
        *status = engine ? 0 : -1;
    return engine;
}

VELMORA_EXPORT int engClose(Engine* engine)
{
    if (!engine)
        return 1;
    // Octave must be gone before its folder is removed. Quit also reaps the process, so the
    // destructor that delete runs finds nothing left to stop.
    engine->octave->Quit(kQuitGrace);
    RemoveFolder(engine->folder);
    delete engine;
    return 0;
}

VELMORA_EXPORT int engEvalString(Engine* engine, const char* command)
{
    if (!engine || !command)
        return 1;
    // A request is a single line, so the command travels escaped and velmora_engine_serve turns it
    // back with do_string_escapes.
    const auto result = engine->octave->Run("E " + engine::EscapedText(command), engine->deadline);
    if (engine->outputBuffer) {
        // Without an answer the text is empty, which clears the previous command's output from the
        // buffer. After an Octave error it includes the message that the serve loop printed.
        const std::string output = result ? result->output : std::string();
        // With a length of 10, at most 9 characters are copied and the terminator lands at index 9
        // or before.
        const std::size_t copied = std::min(output.size(), static_cast<std::size_t>(engine->outputLength - 1));
        std::memcpy(engine->outputBuffer, output.data(), copied);
        engine->outputBuffer[copied] = '\0';
    }
    return result && result->ran ? 0 : 1;
}

VELMORA_EXPORT int engPutVariable(Engine* engine, const char* name, const mxArray* value)
{
    if (!engine || !value || !name || !engine::IsVariableName(name))
        return 1;
    const std::filesystem::path file = engine->folder / engine::kPutFile;
    {
        // The block closes the file before Octave opens it, and the flush brings a write error to
        // light here, before any request is sent.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string bytes = engine::StoreArray(*value);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
            return 1;
    }
    const auto result = engine->octave->Run(std::string("P ") + name, engine->deadline);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return result && result->ran ? 0 : 1;
}

VELMORA_EXPORT mxArray* engGetVariable(Engine* engine, const char* name)
{
    if (!engine || !name || !engine::IsVariableName(name))
        return nullptr;
    const std::filesystem::path file = engine->folder / engine::kGetFile;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    const auto result = engine->octave->Run(std::string("G ") + name, engine->deadline);
    std::unique_ptr<VelmoraArray> array;
    if (result && result->ran) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that is missing or incomplete gives null here, because LoadArray accepts nothing
        // but one whole array.
        array = engine::LoadArray(bytes);
    }
    std::filesystem::remove(file, ignored);
    return array.release();
}

VELMORA_EXPORT int engOutputBuffer(Engine* engine, char* buffer, int length)
{
    if (!engine)
        return 1;
    // Both fields change together, which keeps the length - 1 in engEvalString from going below
    // zero.
    const bool on = buffer && length > 0;
    engine->outputBuffer = on ? buffer : nullptr;
    engine->outputLength = on ? length : 0;
    return 0;
}

VELMORA_EXPORT int engSetVisible(Engine* engine, bool visible)
{
    if (!engine)
        return 1;
    engine->visible = visible;
    return 0;
}

VELMORA_EXPORT int engGetVisible(Engine* engine, bool* visible)
{
    if (!engine || !visible)
        return 1;
    *visible = engine->visible;
    return 0;
}

VELMORA_EXPORT int velmora_engine_set_deadline(Engine* engine, int milliseconds)
{
    if (!engine || milliseconds <= 0)
        return 1;
    engine->deadline = std::chrono::milliseconds(milliseconds);
    return 0;
}

VELMORA_EXPORT int velmora_engine_running(Engine* engine)
{
    return engine && engine->octave->Running() ? 1 : 0;
}
