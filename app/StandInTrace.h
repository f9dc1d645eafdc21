// A record of the calls that reach the stand-ins of parts not built yet
// (the form launchers), so that the order of start-up and shut-down can be
// followed.
//
// Threads: any thread.
#pragma once
#include <string>
#include <vector>

void TraceStandInCall(const std::string& name);
std::vector<std::string> StandInCalls();
void ClearStandInCalls();
