// The application mode as other threads may read it. The application object
// publishes every mode it sets (TSonadexApp::SetMode); the acquisition
// thread's hidden window answers "DetectorStatusMessage" from it, so a
// monitoring program polling the status never waits for the GUI thread.
//
// Threads: any thread.
#pragma once
#include <cstdint>

void PublishApplicationMode(std::int32_t mode);
// The last published mode; 1 (idle) before the first.
std::int32_t PublishedApplicationMode();
