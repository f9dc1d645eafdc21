// What the click measures use of the click types: the classification of a
// click by the identification scheme in force, and the filter a click type
// brings for its clicks. The identification subsystem installs its
// implementation at start; until then every click is unclassified (0) and
// no type has a filter.
//
// Threads: GUI thread only.
#pragma once
#include "model/SettingsBlocks.h"

#include <cstdint>
#include <memory>
#include <optional>

class OldClick;

class ClickTypeServices {
public:
    virtual ~ClickTypeServices() = default;
    // The click-type code of the click by the current scheme; 0 unclassified.
    virtual std::uint8_t ClassifyClick(OldClick& click) = 0;
    // The filter block (FiltParms) of the type with this code, when there is one.
    virtual std::optional<AnalysisParams> TypeFilter(std::uint8_t code) = 0;
};

ClickTypeServices& clickTypeServices();
std::shared_ptr<ClickTypeServices> installClickTypeServices(std::shared_ptr<ClickTypeServices> services);

// The click's type code by the identification scheme.
std::uint8_t ClassifyClick(OldClick& click);

// The analysis settings a click of this type is measured with: the current
// analysis settings (CurrentAnalysisParams) with the high-pass, notch,
// low-pass and end-rotation fields of the type's filter. Code 0, and a code
// without a type, give the current settings unchanged.
AnalysisParams TypeAnalysisParams(std::uint8_t code);
