/*
 * Installs, once per process, an ALSA error handler that discards each message; later calls do
 * nothing.
 */
#include "platform/audio/AlsaQuiet.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace plat {
namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietAlsa()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&ignoreAlsaMessage); });
}

} // namespace plat
