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
//   velmora_engine_watch(parent)    the input hook that ends Octave once the
//                                   program that started it is gone.
#pragma once
#include <filesystem>

namespace engine {

// False when a file cannot be written.
bool WriteOctaveHelpers(const std::filesystem::path& folder);

} // namespace engine
