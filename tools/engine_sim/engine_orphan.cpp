// Opens the program's engine (the build tree's libeng.so), writes the
// process id of the Octave it started on a line, and ends without closing
// the engine, as a program that crashes would. Exit code 1 when the engine
// does not open.
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/engine/EngineApi.h"

#include <cstdio>
#include <unistd.h>

int main()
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
    ::_exit(0);
}
