/*
 * Answers dialogs from prepared queues instead of a person, and records each request. Answers
 * arrive through the answer functions or from a script read by loadFile(), and leave in the order
 * they were queued, with one queue each for boxes, files and colours. With an empty queue a box
 * gets the default for its style, while the other dialogs count as cancelled. One mutex guards the
 * queues and the records, and the accessors return copies that callers can read without it.
 */
#include "platform/core/Seams.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace plat {
namespace {

struct NamedAnswer {
    const char* name;
    int answer;
};
constexpr std::array<NamedAnswer, 7> kNamedAnswers{{
    {"ok", IDOK}, {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
    {"ignore", IDIGNORE}, {"yes", IDYES}, {"no", IDNO},
}};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trim(const std::string& text)
{
    // The carriage return is included so that scripts with CRLF line ends read the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Takes a button name in any case or a whole decimal number: "Yes" gives IDYES and "6" gives 6,
// while "6x" and an empty word give nothing. The number is not compared with the known buttons.
std::optional<int> parseBoxAnswer(const std::string& word)
{
    const std::string name = lower(word);
    for (const auto& named : kNamedAnswers) {
        if (name == named.name)
            return named.answer;
    }
    int number = 0;
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, number);
    if (error != std::errc() || ptr != end || word.empty())
        return std::nullopt;
    return number;
}

// One log line per box, whatever its text holds.
std::string escapeForLog(const std::string& text)
{
    // Tabs are escaped because one separates caption from text in the log, and backslashes so that
    // a real line break and a typed \n stay distinct.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// The next queued answer of a dialog; nothing (cancelled) when none is queued.
template <class T>
std::optional<T> takeAnswer(std::deque<std::optional<T>>& answers)
{
    // A caller sees no difference between an empty queue and a queued cancel.
    if (answers.empty())
        return std::nullopt;
    auto answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

ScriptedAnswers::ScriptedAnswers()
{
    // Read once, at construction; without the variable no log is written.
    if (const char* log = std::getenv("VELMORA_SCRIPTED_LOG"))
        logPath_ = log;
}

int ScriptedAnswers::messageBox(WindowHandle, const std::string& text, const std::string& caption,
                                unsigned style)
{
    // Held through the log write as well, so the log lines follow the order of shown_ when several
    // threads ask.
    std::lock_guard lock(mutex_);
    shown_.push_back(Shown{caption, text, style});
    if (!logPath_.empty()) {
        // Opened for appending and closed again for each box, so the line is handed to the file
        // before the answer is returned.
        std::ofstream log(logPath_, std::ios::app);
        log << escapeForLog(caption) << '\t' << escapeForLog(text) << '\n';
    }
    if (boxAnswers_.empty())
        return defaultAnswer(style);
    // The answer is not checked against the buttons in style.
    const int answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedAnswers::fileDialog(WindowHandle, const FileDialogRequest& request)
{
    std::lock_guard lock(mutex_);
    fileRequests_.push_back(request);
    return takeAnswer(fileAnswers_);
}

std::optional<std::uint32_t> ScriptedAnswers::colourDialog(WindowHandle, ColourRequest& request)
{
    std::lock_guard lock(mutex_);
    // Records a copy; the caller's request is left unchanged.
    colourRequests_.push_back(request);
    return takeAnswer(colourAnswers_);
}

void ScriptedAnswers::answerBox(int answer)
{
    std::lock_guard lock(mutex_);
    boxAnswers_.push_back(answer);
}

void ScriptedAnswers::answerFile(std::optional<std::string> path)
{
    std::lock_guard lock(mutex_);
    fileAnswers_.push_back(std::move(path));
}

void ScriptedAnswers::answerColour(std::optional<std::uint32_t> colour)
{
    std::lock_guard lock(mutex_);
    colourAnswers_.push_back(colour);
}

std::vector<ScriptedAnswers::Shown> ScriptedAnswers::shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<FileDialogRequest> ScriptedAnswers::fileRequests() const
{
    std::lock_guard lock(mutex_);
    return fileRequests_;
}

std::vector<ColourRequest> ScriptedAnswers::colourRequests() const
{
    std::lock_guard lock(mutex_);
    return colourRequests_;
}

// Forgets unused answers as well as records; the log path and the log file stay.
void ScriptedAnswers::clear()
{
    std::lock_guard lock(mutex_);
    boxAnswers_.clear();
    fileAnswers_.clear();
    colourAnswers_.clear();
    shown_.clear();
    fileRequests_.clear();
    colourRequests_.clear();
}

// All or nothing: lines are parsed into local queues, so a bad line returns false and leaves the
// existing answers as they were.
bool ScriptedAnswers::loadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::deque<int> boxes;
    std::deque<std::optional<std::string>> files;
    std::string line;
    while (std::getline(in, line)) {
        // Everything from # on is a comment, even inside a path: "box yes  # save" becomes "box
        // yes".
        line = trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto space = line.find_first_of(" \t");
        const std::string word = lower(line.substr(0, space));
        // The rest keeps its case and inner spaces: "file /tmp/My Run.dat" queues "/tmp/My
        // Run.dat".
        const std::string rest = space == std::string::npos ? std::string() : trim(line.substr(space));
        if (word == "box") {
            auto answer = parseBoxAnswer(rest);
            if (!answer)
                return false;
            boxes.push_back(*answer);
        } else if (word == "file" && !rest.empty()) {
            files.emplace_back(rest);
        } else if (word == "file-cancel" && rest.empty()) {
            // An empty entry makes fileDialog() report a cancel at this point in the sequence.
            files.emplace_back(std::nullopt);
        } else {
            return false;
        }
    }
    // Locked after the reading is done, so file access holds up no dialog; the new answers line up
    // behind those already queued.
    std::lock_guard lock(mutex_);
    boxAnswers_.insert(boxAnswers_.end(), boxes.begin(), boxes.end());
    fileAnswers_.insert(fileAnswers_.end(), files.begin(), files.end());
    return true;
}

} // namespace plat
