// Classification of clicks into click types by the identification scheme of
// g_ClickIdSettings, and its installation as the click-type services that
// the click measures call (model/ClickTypeServices.h).
//
// GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

class OldClick;
class TClickIdSettings;

// Scheme 1: the code of the first energy-band type, in list order, whose
// tests the click passes; 0 when none does.
std::uint8_t ClassifyNormal(const TClickIdSettings& settings, OldClick& click);
// By the settings' scheme: 1 ClassifyNormal, 2 the Matlab classifier's
// answer (MatlabClassifyClick, MatlabClassifier.h, with the main window as
// owner), any other 0.
std::uint8_t ClassifyByScheme(const TClickIdSettings& settings, OldClick& click);

// Readies the classifier before a run: scheme 1 true; scheme 2 the Matlab
// classifier's start (MatlabIdInit); any other false.
bool PrepareClickId(plat::WindowHandle owner);

// Installs the classification of g_ClickIdSettings for the click measures.
void InstallClickClassifier();
