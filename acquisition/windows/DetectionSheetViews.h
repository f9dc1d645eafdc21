// The windows that show detection settings and must follow when a page of
// the detection settings sheet changes them: the first-level trigger window
// rewrites its thresholds, the second-level window refreshes. Each window
// installs its function while it exists and clears it when it goes.
//
// Threads: GUI thread only.
#pragma once
#include <functional>

struct DetectionSettingsViews {
    std::function<void()> showThresholds;       // first-level trigger window
    std::function<void()> refreshSecondLevel;   // second-level trigger window
};

DetectionSettingsViews& detectionSettingsViews();
