/*
 * Holds the Octave side of the engine as script text and writes it out as function files. The
 * serve loop reads request lines and passes variable transfers to the put and get functions, which
 * read and write the same binary layout as MxArray.cpp. An error in any of them comes back to the
 * loop, which reports it as status 1 and goes on serving. A change to the layout or to the request
 * lines has to be made on the C++ side too.
 */
#include "platform/engine/OctaveHelpers.h"

#include <fstream>

namespace engine {
namespace {

// The header gives the kind and two dimensions, and cells recurse through the same open file, so
// each read must consume exactly its own array. Too few elements make reshape fail, which the
// serve loop reports as an error. The cleanup closes the file in that case too.
constexpr const char* kPut = R"m(function velmora_engine_put (file, name)
  ## Reads one array that the engine library wrote into FILE and assigns it
  ## to NAME in the base workspace.
  fid = fopen (file, "r");
  if (fid < 0)
    error ("velmora_engine_put: cannot read %s", file);
  endif
  unwind_protect
    value = read_array (fid);
  unwind_protect_cleanup
    fclose (fid);
  end_unwind_protect
  assignin ("base", name, value);
endfunction

function value = read_array (fid)
  kind = fread (fid, 1, "uint8=>double");
  dims = fread (fid, 2, "uint64=>double")';
  if (numel (dims) != 2)
    error ("velmora_engine_put: the array is cut short");
  endif
  count = prod (dims);
  switch (kind)
    case 1
      value = reshape (fread (fid, count, "double=>double"), dims);
    case 2
      value = reshape (fread (fid, count, "uint8=>char"), dims);
    case 3
      value = cell (dims);
      for k = 1:count
        value{k} = read_array (fid);
      endfor
    otherwise
      error ("velmora_engine_put: unknown array kind");
  endswitch
endfunction
)m";

// The whole value, nested cells included, is checked before the file is opened, so an unsupported
// class leaves no half-written array. Complex values count as unsupported. Dimensions after the
// first are folded into the columns: a 2 x 3 x 4 array is stored as 2 x 12. Sparse matrices are
// written out in full, and 64-bit integers beyond 2^53 may lose precision as doubles.
constexpr const char* kGet = R"m(function velmora_engine_get (file, name)
  ## Writes the variable NAME of the base workspace into FILE as one array
  ## for the engine library.
  if (! evalin ("base", sprintf ("exist ('%s', 'var')", name)))
    error ("velmora_engine_get: there is no variable %s", name);
  endif
  value = evalin ("base", name);
  check_array (value);
  fid = fopen (file, "w");
  if (fid < 0)
    error ("velmora_engine_get: cannot write %s", file);
  endif
  unwind_protect
    write_array (fid, value);
  unwind_protect_cleanup
    fclose (fid);
  end_unwind_protect
endfunction

function kind = array_kind (value)
  if (iscell (value))
    kind = 3;
  elseif (ischar (value))
    kind = 2;
  elseif ((isnumeric (value) || islogical (value)) && isreal (value))
    kind = 1;
  else
    kind = 0;
  endif
endfunction

function check_array (value)
  kind = array_kind (value);
  if (kind == 0)
    error ("velmora_engine_get: %s values cannot be carried", class (value));
  elseif (kind == 3)
    for k = 1:numel (value)
      check_array (value{k});
    endfor
  endif
endfunction

function write_array (fid, value)
  kind = array_kind (value);
  dims = size (value);
  fwrite (fid, kind, "uint8");
  fwrite (fid, [dims(1), prod(dims(2:end))], "uint64");
  switch (kind)
    case 1
      fwrite (fid, full (double (value(:))), "double");
    case 2
      fwrite (fid, double (value(:)), "uint8");
    case 3
      for k = 1:numel (value)
        write_array (fid, value{k});
      endfor
  endswitch
endfunction
)m";

// For "7 E x = 1" the first two blanks split the line into request 7, verb E and text "x = 1";
// later blanks belong to the text. The reply ends with character 30, the token and ":7:0". The
// number is sent back as it came, so the library can match the answer to its request. The flush is
// needed because the library waits for that marker. When input fails, as at the end of the
// connection, Octave exits.
constexpr const char* kServe = R"m(function velmora_engine_serve (token, put_file, get_file)
  ## Reads the engine's requests, a line each: a number, a blank, then
  ##   "E command"  runs the command (escaped as do_string_escapes reads
  ##                it) in the base workspace;
  ##   "P name"     reads PUT_FILE into the variable;
  ##   "G name"     writes the variable into GET_FILE;
  ## and ends each with the marker line of its number: status 0, or 1 after
  ## the error's text. Octave's own prompt would first look through every
  ## folder of its path for changes, which takes milliseconds a line; here
  ## a line runs at once, and a function whose file changed is still read
  ## again when called. While it waits for a line, figures are kept drawn.
  while (true)
    try
      line = input ("", "s");
    catch
      exit (0);
    end_try_catch
    blanks = find (line == " ", 2);
    if (numel (blanks) < 2)
      continue;
    endif
    request = line(1:blanks(1)-1);
    verb = line(blanks(1)+1:blanks(2)-1);
    text = line(blanks(2)+1:end);
    status = 0;
    try
      switch (verb)
        case "E"
          evalin ("base", do_string_escapes (text));
        case "P"
          velmora_engine_put (put_file, text);
        case "G"
          velmora_engine_get (get_file, text);
        otherwise
          error ("velmora_engine_serve: unknown request %s", verb);
      endswitch
    catch err
      printf ("error: %s\n", err.message);
      status = 1;
    end_try_catch
    printf ("%c%s:%s:%d\n", 30, token, request, status);
    fflush (stdout);
  endwhile
endfunction
)m";

} // namespace

bool WriteOctaveHelpers(const std::filesystem::path& folder)
{
    // Each file is named after the first function in it, the name by which Octave finds it on the
    // path.
    const struct {
        const char* file;
        const char* text;
    } helpers[] = {
        {"velmora_engine_put.m", kPut},
        {"velmora_engine_get.m", kGet},
        {"velmora_engine_serve.m", kServe},
    };
    for (const auto& helper : helpers) {
        std::ofstream out(folder / helper.file, std::ios::binary);
        out << helper.text;
        // A failed open shows up here as well, since the stream stays in its failed state. Files
        // already written remain, and engOpen removes them with the folder.
        if (!out.flush())
            return false;
    }
    return true;
}

} // namespace engine
