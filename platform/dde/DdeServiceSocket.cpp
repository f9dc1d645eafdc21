/*
 * Maps a service name to a socket path so that spellings that differ only in ASCII case give the
 * same path.
 */
#include "platform/dde/DdeServiceSocket.h"

#include <cstdio>

namespace plat {

std::string ddeServiceSocketPath(const IpcFolder& folder, const std::string& service)
{
    std::string name;
    for (const char c : service) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_') {
            name += c;
        } else if (byte >= 'A' && byte <= 'Z') {
            name += static_cast<char>(byte - 'A' + 'a');
        } else {
            // Room for '%', two hex digits and the terminating zero: '/' becomes %2F, and '%'
            // itself %25.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            name += escaped;
        }
    }
    return folder.path() + "/dde-" + name + ".sock";
}

} // namespace plat
