// A record of the calls that reach a test's stand-ins of the program's
// parts, so that a test can follow the order of start-up and shut-down.
//
// Threads: any thread.
#pragma once
#include <string>
#include <vector>

void TraceStandInCall(const std::string& name);
std::vector<std::string> StandInCalls();
void ClearStandInCalls();
