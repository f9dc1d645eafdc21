// Opens the program's engine (the build tree's libeng.so), writes the
// process id of the Octave it started on a line, and ends without closing
// the engine, as a program that crashes would. Exit code 1 when the engine
// does not open.
//
//   engine_orphan                  ends at once;
//   engine_orphan busy <file>      has Octave make the file and then loop
//                                  for ever, and waits for it to answer:
//                                  a test kills this program meanwhile.
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/engine/EngineApi.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    plat::DynamicLibrary library(plat::builtLibraryFolder() + "/libeng.so");
    const auto open = library.function<decltype(&engOpen)>("engOpen");
    const auto output = library.function<decltype(&engOutputBuffer)>("engOutputBuffer");
    const auto evaluate = library.function<decltype(&engEvalString)>("engEvalString");
    Engine* engine = open && output && evaluate ? open(nullptr) : nullptr;
    if (!engine)
        return 1;
    char pid[64] = "";
    output(engine, pid, sizeof pid);
    evaluate(engine, "printf('%d\\n', getpid())");
    std::fputs(pid, stdout);
    std::fflush(stdout);
    if (argc == 3 && std::strcmp(argv[1], "busy") == 0) {
        output(engine, nullptr, 0);
        const std::string busy = "fclose(fopen('" + std::string(argv[2]) + "', 'w')); while true; end";
        evaluate(engine, busy.c_str());
    }
    ::_exit(0);
}
