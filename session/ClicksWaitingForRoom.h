// What the open click file could not take (a full disk, a quota, an I/O
// error) waits in memory until a save finds room: clicks
// (OldClick::WaitsForRoom) and the start record of a section that could not
// begin (SectionPoint::startWaitingForRoom), and with it, in a new file, the
// file's header. They go into the file in their order: the header, the
// section's start, then its clicks, so the file is never written without
// the records in front of its clicks.
//
// The user hears of them once: when the run stops for them (at the start
// of a section the file cannot take, or at the first click that waits),
// and again only when more wait than were told of.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/BoxMessage.h"
#include "platform/core/Message.h"

#include <cstddef>
#include <cstdint>

class SectionPoint;

// Writes the new file's header at its start; false when the file did not
// take all of it (it is written again before anything else goes in).
bool StoreClickFileHeader();
// Appends the start record of the section (the settings blocks of mask as
// they are now) behind the file's header. When the file cannot take it,
// the record waits in the section for room, and so do the section's
// clicks: false.
bool AppendSectionStart(SectionPoint& section, std::uint32_t mask);
// The section could not begin in the file: the file, the reason and that
// the run has stopped, over owner.
void TellSectionStartWaiting(plat::WindowHandle owner);

// A click of the run has just been kept to wait for room; it counts among
// those the user is told of. True when it is the first that waits and the
// run has not been stopped for room yet: the run is to stop, and
// TellRunStoppedForRoom tells the user.
bool FirstClickWaitingForRoom();
// The file, the reason and that the run has stopped, over owner.
void TellRunStoppedForRoom(plat::WindowHandle owner);

// Whether anything of the open file waits for room, and how many records
// (section starts and clicks).
bool ClickFileWaitsForRoom();
std::size_t RecordsWaitingForRoom();

// The box that says what waits: the file, the reason and how many clicks
// are kept in memory.
plat::BoxMessage WhatWaitsForRoom();

// Writes what waits, in order, as far as there is room; the box for what
// still waits (none when all went).
plat::BoxMessages StoreClicksWaitingForRoom();

// Before a new section starts in the open file: what waits is written
// first, as it belongs to the section before it. False, after a box over
// owner, while some still waits.
bool StoreClicksBeforeNewSection(plat::WindowHandle owner);

// The sections whose start never reached the file leave the list (with
// their clicks, which the user agreed to lose): closing counts only the
// sections the file holds.
void DropSectionsNotInFile();
