// Dialog template "INPUTDEV": the input device, sample rate, buffer length
// and the WAV input file's options.
#pragma once
#include "platform/ui/DialogTemplate.h"

namespace res {

inline constexpr int InputDevChannel0Edit = 998;
inline constexpr int InputDevChannel1Edit = 999;
inline constexpr int InputDevRateEdit = 1001;
inline constexpr int InputDevBufferEdit = 1002;
inline constexpr int InputDevDeviceList = 1003;
inline constexpr int InputDevOpenButton = 1004;
inline constexpr int InputDevStartEdit = 1006;
inline constexpr int InputDevPropertiesButton = 1007;
inline constexpr int InputDevLoopCheck = 1008;
inline constexpr int InputDevWavStatic = 1025;
inline constexpr int InputDevHelpButton = 1215;

const plat::DialogTemplate& InputDeviceDialog();

} // namespace res
