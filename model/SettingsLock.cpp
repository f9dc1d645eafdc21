/*
 * Hands every caller the same mutex, built on first call.
 */
#include "model/SettingsLock.h"

std::mutex& SettingsLock()
{
    static std::mutex lock;
    return lock;
}
