// One line of a small text file read without taking more of it than the
// caller keeps: a file with a line of gigabytes (a wrong file, a damaged
// one) costs no more memory than a short one.
//
// Threads: plain functions; any thread.
#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace plat {

// The next line of in without its line end ("\n" or "\r\n"), cut to its
// first `longest` characters; the rest of a longer line is passed over
// unread into memory. False when the input had no line left.
bool readBoundedLine(std::istream& in, std::string& line, std::size_t longest);

} // namespace plat
