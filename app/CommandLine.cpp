/*
 * Sorts the arguments in one pass. Two flags carry over from one argument to the next: whether
 * plain arguments are configuration names, and whether the start-up text is closed.
 */
#include "app/CommandLine.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine result;
    bool nameMode = false;
    bool fileNamesFull = false;
    for (const std::string& argument : arguments) {
        if (argument.empty())
            continue;
        if (argument.front() == '-') {
            // Only the letter after the dash counts, so "-nfoo" acts as "-n" and its "foo" is
            // dropped; a lone "-" returns to file mode.
            nameMode = argument.size() > 1 && argument[1] == 'n';
            continue;
        }
        if (nameMode) {
            result.configurationName = argument;
            continue;
        }
        // Whole names only: a name cut short would open the wrong file.
        if (fileNamesFull || result.startupText.size() + argument.size() + 1 > StartupTextSize - 1) {
            // With 300 bytes held, an 8-byte name makes 309 and fits; a 9-byte one closes the
            // text, even to shorter names after it.
            fileNamesFull = true;
            result.namesLeftOut.push_back(argument);
            continue;
        }
        result.startupText += argument;
        result.startupText += ' ';
    }
    return result;
}
