// The program's own pictures, SVG texts built in from resources/icons/<Name>.svg:
// its icon and one picture per tool-bar command.
//
// Threads: constant data, any thread.
#pragma once

namespace res::icons {

extern const char Program[];   // a whale's fluke over the water and a click

extern const char New[];
extern const char Open[];
extern const char Save[];
extern const char PreviousFile[];
extern const char PreviousSection[];
extern const char NextSection[];
extern const char NextFile[];
extern const char Start[];
extern const char Stop[];
extern const char EventsInClickFile[];
extern const char EventsInDatabase[];
extern const char RunTrainId[];
extern const char StopTrainId[];
extern const char TrainStart[];
extern const char PlayClicks[];
extern const char PlayWav[];
extern const char PlaybackSpeed[];
extern const char ReDraw[];
extern const char NextAxis[];
extern const char ZoomIn[];
extern const char ZoomOut[];
extern const char UnMark[];
extern const char TrainColours[];
extern const char LinkedColours[];
extern const char TypeColours[];
extern const char Help[];

} // namespace res::icons
