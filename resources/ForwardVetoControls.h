// The control ids of the "Forward Veto" page (template TrigVetos), named once
// for the template and the page.
//
// Threads: constants.
#pragma once

enum ForwardVetoControl : int {
    IdcVetoOff = 1092,
    IdcVetoRemove = 1090,
    IdcVetoRecalculate = 1093,
    IdcVetoAngle = 1091,
};
