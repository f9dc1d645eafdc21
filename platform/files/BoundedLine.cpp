#include "platform/files/BoundedLine.h"

#include <limits>

namespace plat {

bool readBoundedLine(std::istream& in, std::string& line, std::size_t longest)
{
    line.clear();
    bool any = false;
    // Up to one character more than kept, so that the "\r" of a "\r\n"
    // just after the kept part is told from text.
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n')
            break;
        if (line.size() > longest) {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > longest)
        line.resize(longest);
    return any;
}

} // namespace plat
