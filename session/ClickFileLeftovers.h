// What runs that did not end leave in the folder of new click files: a
// temporary click file ("noname00.clk") that no program holds and that
// holds more than its header. A run killed or crashed left it, or one whose
// file could not take its final name (a full or missing disk); its clicks
// are in it, and nothing else says where they are. The program names them
// when it starts, and tidies away what copies left unfinished there.
//
// Threads: GUI thread (the start of the program).
#pragma once
#include <string>
#include <vector>

// The temporary click files left in the folder, by name, once the folder's
// unfinished copies are removed.
std::vector<std::string> LeftoverClickFiles(const std::string& folder);
