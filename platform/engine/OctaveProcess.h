// One Octave process driven over a socket: started with its standard input,
// output and error on one end of a socket pair, in its own process group,
// with no other descriptor of the program, and killed by the system as soon
// as the thread that started it ends (with the program, also by kill -9):
// that thread must live as long as the process is wanted. It reads lines through its line
// editor (so its figures are redrawn while it waits for the next one): the
// first at its own prompt, then each request by the engine's reader, and
// each request ends with a marker line (OctaveText.h).
//
// Once Octave has gone, or failed to answer a request in time (it is then
// killed), every later request fails; writing to it never raises SIGPIPE.
//
// One thread at a time.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace engine {

struct RunResult {
    bool ran = false;       // no Octave error
    std::string output;     // what Octave wrote meanwhile, at most 1 MiB of it
};

class OctaveProcess {
public:
    // Starts the program, runs the code at its prompt and then the reader,
    // readerCall(token) (velmora_engine_serve); null when the program
    // cannot be started or both do not answer within the time.
    static std::unique_ptr<OctaveProcess> Start(const std::string& program, const std::string& code,
                                                const std::function<std::string(const std::string&)>& readerCall,
                                                std::chrono::milliseconds firstAnswer);
    ~OctaveProcess();
    OctaveProcess(const OctaveProcess&) = delete;
    OctaveProcess& operator=(const OctaveProcess&) = delete;

    // Hands the request ("E command", "P name", "G name": printable ASCII)
    // to the reader and waits for its end, at most for the deadline; nothing
    // when Octave is gone or did not answer in time (it is killed then).
    std::optional<RunResult> Run(const std::string& request, std::chrono::milliseconds deadline);
    // False once Octave has gone or been given up.
    bool Running() const;
    // Asks Octave to quit, kills it when it has not after the grace time,
    // and reaps it.
    void Quit(std::chrono::milliseconds grace);

private:
    OctaveProcess(pid_t pid, int socket);
    bool Begin(const std::string& code, const std::function<std::string(const std::string&)>& readerCall,
               std::chrono::steady_clock::time_point deadline);
    // Sends the lines and waits for the marker of request number `request`.
    std::optional<RunResult> Exchange(const std::string& lines, unsigned long request,
                                      std::chrono::steady_clock::time_point deadline);
    // The next request's line.
    std::string RequestLine(const std::string& request);
    bool Reap(bool wait);
    void Lose();

    pid_t pid_ = -1;
    int socket_ = -1;
    bool lost_ = false;
    std::string token_;
    unsigned long requests_ = 0;
    std::string pending_;   // output not yet handed on
};

} // namespace engine
