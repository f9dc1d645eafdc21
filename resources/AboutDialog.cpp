/*
 * Describes a small dialog as constant data: five controls, three of them texts with ids of their
 * own, so that code can find them after the dialog is built.
 */
#include "resources/AboutDialog.h"

#include <array>

namespace res {
namespace {

using plat::ControlKind;
using plat::ControlTemplate;

constexpr auto Controls = std::to_array<ControlTemplate>({
    {plat::NoControlId, ControlKind::Static, 40, 10, 160, 10, "Real Time Click Detector"},
    {AboutVersionStatic, ControlKind::Static, 40, 24, 160, 10, "Version"},
    {AboutCopyrightStatic, ControlKind::Static, 40, 38, 160, 10, ""},
    {AboutSpecialBuildStatic, ControlKind::Static, 40, 52, 160, 10, ""},
    {1, ControlKind::DefaultButton, 85, 70, 40, 14, "OK"},
});

// The width of 210 centres the OK button: 85 + 40 / 2 = 105.
constexpr plat::DialogTemplate Template{"ABOUT", "About Velmora Click", 210, 92, "", 8, Controls};

} // namespace

const plat::DialogTemplate& AboutDialog() { return Template; }

} // namespace res
