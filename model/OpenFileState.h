// The open-file state of the program: the open click file and WAV file and
// what goes with them. The click-file life cycle owns the values; the
// settings and records code reads them. GUI thread only, except g_WavFile,
// which the acquisition thread reads while a WAV input runs.
#pragma once
#include <cstdint>
#include <string>

class BinaryFile;
// The open click file. Defined with the click-file records; it derives
// publicly from BinaryFile, so that settings records are read and written
// on it like on any other file.
class ClickFileStream;
class SectionPoint;

extern ClickFileStream* g_ClickFile;          // null: no click file open
extern std::uint32_t g_ClickFileSerial;       // counts the click files opened or made: a message
                                              // about one is not taken for the next
extern BinaryFile* g_WavFile;                 // null: no WAV file open
extern std::string g_ClickFilePath;           // path of the open file; a new file's temporary name
extern std::string g_ClickFileFinalName;      // the name the file gets when saved or closed
extern std::string g_OutputFolder;            // temporary files, first folder of the file dialogs
extern bool g_AskForFileName;                 // the next save of a new file asks for a name
extern std::string g_NextClickFile;           // neighbours of the open file in its folder
extern std::string g_PreviousClickFile;
extern bool g_FileLocked;                     // "File &Locked" is checked
extern std::uint32_t g_FileClickCount;        // click records in the open file
extern SectionPoint* g_CurrentSection;        // null: no current section
