/*
 * Holds the one set of window callbacks, built on first use.
 */
#include "acquisition/windows/DetectionSheetViews.h"

DetectionSettingsViews& detectionSettingsViews()
{
    static DetectionSettingsViews views;
    return views;
}
