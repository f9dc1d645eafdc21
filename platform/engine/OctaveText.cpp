/*
 * Builds the texts that carry arbitrary bytes to Octave on one printable line, and the marker that
 * ends each answer. One test of what is printable serves both carriers, a quoted expression and
 * backslash escapes. The marker has two forms that must stay in step: the bytes to look for, and a
 * printf command that makes Octave write them.
 */
#include "platform/engine/OctaveText.h"

#include <cctype>
#include <vector>

namespace engine {
namespace {

bool Printable(char c)
{
    return c >= 0x20 && c <= 0x7e;
}

} // namespace

std::string OctaveString(std::string_view text)
{
    // Alternates runs of printable and other bytes, one piece each: a, line feed, tab, b gives
    // ['a' char([10 9]) 'b'].
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size();) {
        std::string piece;
        if (Printable(text[at])) {
            piece = "'";
            for (; at < text.size() && Printable(text[at]); ++at)
                piece += text[at] == '\'' ? "''" : std::string(1, text[at]);
            piece += "'";
        } else {
            piece = "char([";
            for (const std::size_t first = at; at < text.size() && !Printable(text[at]); ++at)
                piece.append(at == first ? "" : " ").append(std::to_string(static_cast<unsigned char>(text[at])));
            piece += "])";
        }
        pieces.push_back(std::move(piece));
    }
    if (pieces.empty())
        return "''";
    if (pieces.size() == 1)
        return pieces.front();
    std::string joined = "[";
    for (const auto& piece : pieces)
        joined += (joined.size() > 1 ? " " : "") + piece;
    return joined + "]";
}

std::string EscapedText(std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    std::string escaped;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tested before Printable, which also accepts a backslash; undoubled, a literal \x41 in
        // the text would be read back as A.
        if (c == '\\')
            escaped += "\\\\";
        else if (Printable(c))
            escaped += c;
        else
            escaped += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    }
    return escaped;
}

bool IsVariableName(std::string_view name)
{
    if (name.empty() || name.size() > 63 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

std::string MarkerPrefix(const std::string& token, unsigned long seq)
{
    return "\x1e" + token + ":" + std::to_string(seq) + ":";
}

std::string MarkedCommand(std::string_view code, const std::string& token, unsigned long seq)
{
    // The 30 printed through %c is the \x1e of MarkerPrefix, so the command itself holds no
    // control character. Request 3 that ran ends with \x1e, the token and ":3:0".
    const std::string marker = "printf(\"%c%s:%d:%d\\n\", 30, \"" + token + "\", " + std::to_string(seq) + ", ";
    return "try, " + std::string(code) + "; " + marker + "0); catch, printf(\"error: %s\\n\", lasterr()); " +
           marker + "1); end; fflush(stdout);";
}

} // namespace engine
