// Where the playback settings (block 0x200) are kept besides memory: the
// settings record of every section of the open click file.
//
// Threads: GUI thread only.
#pragma once

// Rewrites block 0x200 in the settings record of every section of the open
// click file; nothing without one.
void StorePlaybackInSections();
