// The playback settings (block 0x200): where they are kept besides memory
// (the settings record of every section of the open click file), and the
// rate a playback starts with.
//
// Threads: GUI thread only.
#pragma once

// Rewrites block 0x200 in the settings record of every section of the open
// click file; nothing without one.
void StorePlaybackInSections();

// A playback rate of 0 becomes the recording's sample rate.
void DefaultPlaybackRate();
