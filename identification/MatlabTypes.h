// The click types a Matlab classifier function names, and the editing of
// its file, on g_ClickIdSettings (the click identification form calls both;
// the form itself refills its list through the callback).
//
// GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <functional>

// Rebuilds matlabTypes from the answers of matlabFunctionPath's function to
// "NAMES", "SYMBOLS" and "COLOURS": type i (from 0) gets the i-th name, code
// i + 1, the i-th symbol and colour where those lists have one. Boxes owned
// by the owner: "Invalid Matlab Function" (caption: the path; the list
// stays empty) when the names are not a cell array, "Invalid Matlab Name
// data" (the list ends there), "Invalid Symbol data" and "Invalid Colour
// data - must be a single character Matlab code". Answers of an earlier
// query never stand in for a failed request. Calls refillTypeList at the
// end. 0 done, -1 failed (without an engine matlabTypes stays as it was).
std::int32_t ReadMatlabTypes(plat::WindowHandle owner, const std::function<void()>& refillTypeList);

// Opens matlabFunctionPath's file in the desktop's editor for it, else in
// $VISUAL or $EDITOR in a terminal, without waiting for either; when none
// can be started a box owned by the owner says so, naming the file.
// Nothing without a path.
void EditMatlabFunction(plat::WindowHandle owner);
