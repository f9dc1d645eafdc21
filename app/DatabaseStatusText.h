// The texts with which the effort database's state (MainMsgDbStatus) is
// shown in the frame's message bar.
//
// Threads: pure function, any thread.
#pragma once
#include <cstdint>
#include <string>

// 0 "Database OK" up to 5 "ODBC is not installed"; any other code
// "Unknown database message".
std::string DatabaseStatusText(std::uint64_t code);
