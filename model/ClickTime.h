// The time of a click as a day-based date-time. GUI thread only (it reads
// the current section and the sample rate).
#pragma once

class OldClick;

// The start of the section the clicks in memory belong to (the current
// one while none is in memory) plus the click's start sample over the
// sample rate; days since 30 December 1899, the fraction the time of day.
double OleDate(const OldClick& click);
