// The texts the engine library sends to Octave. Every line it sends is
// made of printable ASCII only: Octave reads it through its line editor,
// which would take a tab or an escape for a key, so other bytes travel
// escaped inside the line.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// An Octave expression for the text: 'it''s', or ['a' char([10]) 'b'].
std::string OctaveString(std::string_view text);
// The text as do_string_escapes reads it back: '\' doubled, every byte
// outside printable ASCII as \xHH.
std::string EscapedText(std::string_view text);

// Whether the text can name a variable: a letter, then letters, digits or
// '_', at most 63 in all.
bool IsVariableName(std::string_view name);

// The start of the line Octave writes when request seq of the engine with
// this token has ended; a status digit (0 ran, 1 failed) and a line end
// follow. It begins with a control character that no line sent contains,
// so the echo of a command never looks like it.
std::string MarkerPrefix(const std::string& token, unsigned long seq);

// The line (without its end) that runs the code at Octave's own prompt and
// then writes the marker of request seq, with status 1 (after the error's
// text) when the code raised an error. Later requests go to the engine's
// reader (velmora_engine_serve, OctaveHelpers.h), which writes the same.
std::string MarkedCommand(std::string_view code, const std::string& token, unsigned long seq);

} // namespace engine
