// The entry points of the program's Matlab engine: the engine library
// (libeng.so) and its array library (libmx.so), which the identification
// features bind by name at run time. The engine runs the commands in GNU
// Octave; the arrays are real double matrices (m x n, column order),
// character arrays and cell arrays of these.
//
// The program never links the libraries: it takes the addresses by name
// and checks the types here against them (decltype of each entry point).
//
// Threads: one thread uses one engine at a time; arrays belong to the thread
// that made them.
#pragma once
#include <cstddef>

extern "C" {

// An open engine (one Octave process) and an array; both opaque.
struct VelmoraEngine;
struct VelmoraArray;
typedef struct VelmoraEngine Engine;
typedef struct VelmoraArray mxArray;

// Only real arrays exist here; mxCOMPLEX makes no array.
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

// libeng.so

// Starts Octave: the program named by startCommand when it is not empty,
// else $VELMORA_OCTAVE, else octave-cli on the PATH. Null when the program
// cannot be started or does not answer a first command within 30 s.
// Octave is killed when the thread that opened the engine ends, and so when
// the program ends, however it ends: that thread must outlive the engine.
Engine* engOpen(const char* startCommand);
// The same as engOpen; *status (when given) 0 on success, -1 on failure.
Engine* engOpenSingleUse(const char* startCommand, void* reserved, int* status);
// Asks Octave to quit, kills it after 2 s, reaps it and frees the engine.
// 0; 1 for a null engine.
int engClose(Engine* engine);
// Runs one command and waits for its end: 0 when it ran without an Octave
// error, 1 on an error or when Octave is gone. Like every call below that
// goes to Octave, it waits at most the engine's deadline (30 s unless set
// with velmora_engine_set_deadline); an Octave that has not answered by
// then is killed, and every later call of the engine fails at once.
int engEvalString(Engine* engine, const char* command);
// Copies the array into Octave's workspace under the name: 0 done, 1 failed.
int engPutVariable(Engine* engine, const char* name, const mxArray* value);
// A copy of the variable (numeric and logical values as doubles); null
// when there is no such variable or it cannot be carried. The caller
// destroys it with mxDestroyArray.
mxArray* engGetVariable(Engine* engine, const char* name);
// From now on the text each engEvalString makes Octave write is copied into
// the buffer (at most length - 1 characters and a terminator); a null buffer
// or a length below 1 stops the copying. 0; 1 for a null engine.
int engOutputBuffer(Engine* engine, char* buffer, int length);
// Octave's command-line program has no desktop: the flag is only kept.
int engSetVisible(Engine* engine, bool visible);
int engGetVisible(Engine* engine, bool* visible);

// This engine library's own additions, looked up by the program when they
// are there:
// The longest each later call waits for Octave: 0 set, 1 for a null engine
// or a time below 1 ms.
int velmora_engine_set_deadline(Engine* engine, int milliseconds);
// 1 while the engine's Octave serves, 0 once it has ended or been killed
// (and for a null engine).
int velmora_engine_running(Engine* engine);

// libmx.so

// A zero-filled m x n double matrix; null for mxCOMPLEX.
mxArray* mxCreateDoubleMatrix(std::size_t m, std::size_t n, mxComplexity complexity);
mxArray* mxCreateDoubleScalar(double value);
// Frees the array and, for a cell array, its cells. Null is ignored.
void mxDestroyArray(mxArray* array);
// The doubles of a double array in column order; null for other arrays.
double* mxGetPr(const mxArray* array);
std::size_t mxGetNumberOfElements(const mxArray* array);
bool mxIsCell(const mxArray* array);
bool mxIsChar(const mxArray* array);
// Cell index (column order) of a cell array, owned by that array; null out
// of range or for other arrays.
mxArray* mxGetCell(const mxArray* array, std::size_t index);
std::size_t mxGetM(const mxArray* array);
std::size_t mxGetN(const mxArray* array);
// The characters of a character array, column by column, with a terminator,
// never more than length bytes in all: 0 when all fitted, 1 when they were
// cut short or the array holds no characters.
int mxGetString(const mxArray* array, char* buffer, std::size_t length);

} // extern "C"
