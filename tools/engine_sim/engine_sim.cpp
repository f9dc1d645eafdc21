// A simulated engine library (libeng.so) for the tests of the Matlab
// features: it runs nothing, logs every call and answers engGetVariable
// from a script.
//
//   $VELMORA_ENGINE_SIM_LOG     the file every call is appended to, one line
//                               each: "engOpen", "engEvalString <command>"
//                               (line ends written as \n), "engPutVariable
//                               <name> <m>x<n> <values>" (doubles in column
//                               order, %.17g; a character array as 'text'),
//                               "engGetVariable <name>", "engClose", ...
//   $VELMORA_ENGINE_SIM_SCRIPT  read at engOpen, a line each:
//                               "open fail"          engOpen gives null;
//                               "fail <text>"        an engEvalString whose
//                                                    command holds the text
//                                                    gives 1 and writes
//                                                    "error: failed <text>"
//                                                    into the output buffer;
//                               "lose <text>"        such an engEvalString
//                                                    gives 1 and the engine
//                                                    serves no more (every
//                                                    later call fails and
//                                                    velmora_engine_running
//                                                    gives 0);
//                               "get <name> <value>" the next engGetVariable
//                                                    of the name gives the
//                                                    value: none (null), a
//                                                    number, [] or [1 2 3]
//                                                    (a row), 'text' (quotes
//                                                    doubled inside), or
//                                                    {value, value, ...}.
//                               A name with no answer left gives null.
//
// engOutputBuffer and the library's own velmora_engine_set_deadline are
// not logged (the program sets them around its requests).
//
// velmora_engine_sim_set_open_hook(hook, data) has hook(data) called
// inside engOpen; velmora_engine_sim_arrays_made() counts the arrays
// engGetVariable made (the array library destroys them).
#include "platform/engine/MxArray.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))

struct VelmoraEngine {
    std::vector<std::string> failing, losing;
    bool lost = false;
    char* output = nullptr;
    int outputLength = 0;
    std::map<std::string, std::deque<std::string>> answers;
    bool visible = false;
};

namespace {

void (*g_openHook)(void*) = nullptr;
void* g_openData = nullptr;
long g_made = 0;

// Appends the line to the log, when there is one; the line is only made
// then (the benchmark times calls without a log).
template <class MakeLine>
void LogWith(MakeLine makeLine)
{
    const char* path = std::getenv("VELMORA_ENGINE_SIM_LOG");
    if (!path)
        return;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << makeLine() << '\n';
}

void Log(const char* line)
{
    LogWith([line] { return std::string(line); });
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (char c : text)
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return escaped;
}

std::string Number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Describe(const VelmoraArray& array)
{
    std::string text = std::to_string(array.rows) + "x" + std::to_string(array.columns);
    switch (array.kind) {
    case VelmoraArray::Kind::Double:
        for (double value : array.reals)
            text.append(" ").append(Number(value));
        break;
    case VelmoraArray::Kind::Char:
        text += " '" + array.chars + "'";
        break;
    case VelmoraArray::Kind::Cell:
        text += " {";
        for (const auto& cell : array.cells)
            text.append(" ").append(Describe(*cell));
        text += " }";
        break;
    }
    return text;
}

// The values of the script's answers.
class ValueParser {
public:
    explicit ValueParser(const std::string& text) : text_(text) {}

    std::unique_ptr<VelmoraArray> Value()
    {
        Blanks();
        if (Take('{')) {
            auto cell = std::make_unique<VelmoraArray>();
            cell->kind = VelmoraArray::Kind::Cell;
            while (Blanks(), !Take('}') && at_ < text_.size()) {
                cell->cells.push_back(Value());
                Blanks();
                Take(',');
            }
            cell->rows = 1;
            cell->columns = cell->cells.size();
            return cell;
        }
        if (Take('\'')) {
            auto chars = std::make_unique<VelmoraArray>();
            chars->kind = VelmoraArray::Kind::Char;
            while (at_ < text_.size()) {
                if (text_[at_] == '\'' && !(at_ + 1 < text_.size() && text_[at_ + 1] == '\''))
                    break;
                chars->chars += text_[at_];
                at_ += text_[at_] == '\'' ? 2 : 1;
            }
            Take('\'');
            chars->rows = 1;
            chars->columns = chars->chars.size();
            return chars;
        }
        const bool row = Take('[');
        std::vector<double> values;
        while (Blanks(), at_ < text_.size() && text_[at_] != ']' && text_[at_] != ',' && text_[at_] != '}') {
            const std::size_t end = text_.find_first_of(" ],}", at_);
            values.push_back(std::strtod(text_.substr(at_, end - at_).c_str(), nullptr));
            at_ = end == std::string::npos ? text_.size() : end;
            if (!row)
                break;
        }
        if (row)
            Take(']');
        auto numbers = engine::MakeDoubleArray(values.empty() ? 0 : 1, values.size());
        numbers->reals = values;
        return numbers;
    }

private:
    void Blanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool Take(char c)
    {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

} // namespace

VELMORA_EXPORT void velmora_engine_sim_set_open_hook(void (*hook)(void*), void* data)
{
    g_openHook = hook;
    g_openData = data;
}

VELMORA_EXPORT long velmora_engine_sim_arrays_made()
{
    return g_made;
}

VELMORA_EXPORT Engine* engOpen(const char*)
{
    Log("engOpen");
    if (g_openHook)
        g_openHook(g_openData);
    auto engine = std::make_unique<VelmoraEngine>();
    const char* script = std::getenv("VELMORA_ENGINE_SIM_SCRIPT");
    std::ifstream in(script ? script : "");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, name;
        words >> verb;
        if (verb == "open")
            return nullptr;
        std::getline(words >> std::ws, name);
        if (verb == "fail")
            engine->failing.push_back(name);
        else if (verb == "lose")
            engine->losing.push_back(name);
        else if (verb == "get") {
            const std::size_t blank = name.find(' ');
            engine->answers[name.substr(0, blank)].push_back(blank == std::string::npos ? "none" : name.substr(blank + 1));
        }
    }
    return engine.release();
}

// Bound by the program but never called: logged, and no engine.
VELMORA_EXPORT Engine* engOpenSingleUse(const char*, void*, int* status)
{
    Log("engOpenSingleUse");
    if (status)
        *status = -1;
    return nullptr;
}

VELMORA_EXPORT int engClose(Engine* engine)
{
    Log("engClose");
    delete engine;
    return engine ? 0 : 1;
}

VELMORA_EXPORT int engEvalString(Engine* engine, const char* command)
{
    const std::string text = command ? command : "";
    LogWith([&] { return "engEvalString " + Escaped(text); });
    if (!engine || engine->lost)
        return 1;
    if (engine->output)
        engine->output[0] = '\0';
    for (const auto& losing : engine->losing)
        if (text.find(losing) != std::string::npos) {
            engine->lost = true;
            return 1;
        }
    for (const auto& failing : engine->failing)
        if (text.find(failing) != std::string::npos) {
            if (engine->output)
                std::snprintf(engine->output, static_cast<std::size_t>(engine->outputLength), "error: failed %s\n",
                              failing.c_str());
            return 1;
        }
    return 0;
}

VELMORA_EXPORT int engPutVariable(Engine* engine, const char* name, const mxArray* value)
{
    LogWith([&] { return std::string("engPutVariable ") + (name ? name : "") + " " + (value ? Describe(*value) : "null"); });
    return engine && !engine->lost && value ? 0 : 1;
}

VELMORA_EXPORT mxArray* engGetVariable(Engine* engine, const char* name)
{
    LogWith([&] { return std::string("engGetVariable ") + (name ? name : ""); });
    if (!engine || engine->lost || !name)
        return nullptr;
    auto& queue = engine->answers[name];
    if (queue.empty())
        return nullptr;
    const std::string answer = queue.front();
    if (queue.size() > 1)
        queue.pop_front();
    if (answer == "none")
        return nullptr;
    ++g_made;
    return ValueParser(answer).Value().release();
}

VELMORA_EXPORT int engOutputBuffer(Engine* engine, char* buffer, int length)
{
    if (!engine)
        return 1;
    const bool on = buffer && length > 0;
    engine->output = on ? buffer : nullptr;
    engine->outputLength = on ? length : 0;
    return 0;
}

VELMORA_EXPORT int velmora_engine_set_deadline(Engine* engine, int milliseconds)
{
    return engine && milliseconds > 0 ? 0 : 1;
}

VELMORA_EXPORT int velmora_engine_running(Engine* engine)
{
    return engine && !engine->lost ? 1 : 0;
}

VELMORA_EXPORT int engSetVisible(Engine* engine, bool visible)
{
    Log("engSetVisible");
    if (engine)
        engine->visible = visible;
    return engine ? 0 : 1;
}

VELMORA_EXPORT int engGetVisible(Engine* engine, bool* visible)
{
    Log("engGetVisible");
    if (!engine || !visible)
        return 1;
    *visible = engine->visible;
    return 0;
}
