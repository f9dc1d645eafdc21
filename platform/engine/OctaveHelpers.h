// The Octave functions the engine library relies on, written into the
// engine's private folder (which Octave gets on its path) when the engine
// opens:
//   velmora_engine_put(file, name)  reads an array in the stored form of
//                                   MxArray.h into a variable of the base
//                                   workspace;
//   velmora_engine_get(file, name)  writes a variable of the base workspace
//                                   in that form (numeric and logical
//                                   values as doubles); an error when there
//                                   is no such variable or its class cannot
//                                   be carried;
//   velmora_engine_serve(token, putFile, getFile)
//                                   reads the engine's requests for good:
//                                   commands run in the base workspace, and
//                                   variables put and got through the two
//                                   files (kPutFile and kGetFile of the
//                                   engine's folder).
#pragma once
#include <filesystem>

namespace engine {

// The files of the engine's folder that carry an array to Octave and back.
inline constexpr const char* kPutFile = "put.bin";
inline constexpr const char* kGetFile = "get.bin";

// False when a file cannot be written.
bool WriteOctaveHelpers(const std::filesystem::path& folder);

} // namespace engine
