// The click file's life cycle without windows: a new file made under a
// temporary name with the final name kept beside it, opening (held
// exclusively, converted and scanned; a file that may only be read is
// opened for viewing), saving (a new file takes its final
// name), what closing does with the file, the neighbouring files of its
// folder and the WAV file that goes with it. The open file is the model's
// (g_ClickFile, g_ClickFilePath, ...); the life cycle holds its stream and
// the lock that keeps other programs out.
//
// No file is ever replaced or deleted unless the user agreed: a save whose
// name is taken without the user having confirmed it in the Save dialog
// takes the next free letter suffix instead. Files without a section are
// the exception, as they hold nothing.
//
// The questions to the user (the Save dialog, "Save File ...") are the
// windows'; the boxes that tell of a failure go through the session
// listener, over owner.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Clock.h"
#include "platform/core/Message.h"

#include <cstddef>
#include <string>

// What the life cycle keeps about the open click file.
struct ClickFileState {
    bool newFile = true;     // the open click file is new and unsaved
    std::string folder;      // folder of the open click file
    // Clicks of the open file the file could not take (waiting for room,
    // or unsavable), as many as the user was last told of: told again only
    // when more come.
    std::size_t unsavableTold = 0;
    // A save whose file could not take its final name: the message, kept
    // here instead of told while keepMoveFailure is set (a bulk run tells
    // it with the end of its batch); empty when the last save moved it.
    bool keepMoveFailure = false;
    std::string moveFailure;
};
ClickFileState& clickFileState();

// Makes a new click file under a temporary name in the output folder (the
// folders made when missing) with its final name chosen: it is open, new
// and asks for its name at the first save. False, after its box, when the
// file could not be made.
bool CreateNewClickFile(plat::WindowHandle owner);
// The new file's first header, with no click counted yet.
void StartNewClickFile();
// The temporary name of a new file and its final name: after the WAV
// input file, or from date (and time, see MakeDateTimeFileName).
void MakeClickFileNames();
// The final name from the initials and the start's date and time.
void MakeDateTimeFileName(const plat::SystemTime& start);

// Opens path as the click file, held exclusively and read-write; not new.
// A file that may only be read opens for viewing (ReadOnlyClickFile.h),
// held shared. False, with its box when interactive, when it cannot be
// opened or another program holds it.
bool HoldOpenedClickFile(plat::WindowHandle owner, const std::string& path, bool interactive);
enum class ClickFileScan { Ready, Refused, Unheld };
// Converts and scans the file just held at path (boxes over owner): Ready, or
// Refused (the file format refused, or an old format in a file that may
// only be read, which cannot be converted) or Unheld (the converted file
// could not be held again), both leaving no file open.
ClickFileScan ScanOpenedClickFile(plat::WindowHandle owner, const std::string& path, bool interactive);
// The event database the ini file beside the click file names (events
// stay in the click file when it cannot be opened), and the playback rate
// of the file's sound.
void OpenClickFileStores(plat::WindowHandle owner);
// The folder of the open file becomes the working folder, and its click
// files before and after it by name become the neighbours.
void FindNeighbourFiles();

// New clicks and events, and changed ones, to the click file (unless it
// may only be read) and the event database.
void FlushClickStore();
// Saves the open file: an opened one is flushed; a new one takes the name
// target (replaceConfirmed: the user agreed to lose a file of that name;
// otherwise a name taken gets the next free suffix). The file is no longer
// new.
void SaveClickFile(plat::WindowHandle owner, const std::string& target, bool replaceConfirmed);

// Lets go of the open file (its stream and its hold); no click file is open.
void ReleaseClickFile();
// Lets go of the open file and deletes it.
void DiscardClickFile();
// Lets go of an opened file that keeps its place: one named by time takes
// its final name (a box when it cannot).
void KeepClickFile(plat::WindowHandle owner);

// The WAV file named in WavInputName: the name, found where it is or in the
// alternative location (and its subfolders when so set), taken as given.
std::string WavInputFileName();
void SetWavInputFileName(const std::string& path);
bool FindWavFile();
