/*
 * Keeps a single DetectionSettingsViews, built on the first call and shared by reference
 * afterwards.
 */
#include "acquisition/DetectionSheetViews.h"

DetectionSettingsViews& detectionSettingsViews()
{
    static DetectionSettingsViews views;
    return views;
}
