/*
 * Keeps the installed shell in a function-local static, built on first use, so calls during
 * start-up find it ready.
 */
#include "session/ProgramShell.h"

#include "model/ServiceSlot.h"

namespace {

ServiceSlot<ProgramShell, NoProgramShell>& slot()
{
    static ServiceSlot<ProgramShell, NoProgramShell> shell;
    return shell;
}

} // namespace

ProgramShell& programShell() { return slot().Get(); }

std::shared_ptr<ProgramShell> installProgramShell(std::shared_ptr<ProgramShell> shell)
{
    return slot().Install(std::move(shell));
}
