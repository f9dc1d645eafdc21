/*
 * Defines the shared open-file state with its starting values: nothing open, empty names, zero
 * counts, no lock and no current section.
 */
#include "model/OpenFileState.h"

ClickFileStream* g_ClickFile = nullptr;
std::uint32_t g_ClickFileSerial = 0;
BinaryFile* g_WavFile = nullptr;
std::string g_ClickFilePath;
std::string g_ClickFileFinalName;
std::string g_OutputFolder;
bool g_AskForFileName = false;
std::string g_NextClickFile;
std::string g_PreviousClickFile;
bool g_FileLocked = false;
std::uint32_t g_FileClickCount = 0;
SectionPoint* g_CurrentSection = nullptr;
