/*
 * Cuts a command line into words in one pass over its characters, then starts the first word with
 * the others as arguments.
 */
#include "platform/system/CommandLine.h"

#include "platform/system/Programs.h"

namespace plat {

std::vector<std::string> splitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : commandLine) {
        // Quotes are dropped and may open mid-word: a"b c"d gives ab cd. Setting inWord lets ""
        // count as an empty word.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

bool startCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty())
        return false;
    const std::string program = words.front();
    // The program's name must not be repeated among its arguments.
    words.erase(words.begin());
    return startProgram(program, words);
}

} // namespace plat
