// What the simulated board libraries share: their clock (the test's, when
// it hands one over, else the steady clock), a count of the calls each
// function received, and the settings they take from the environment.
//
// Every library is built with its own copy, so each keeps its own state.
// Besides the vendor's functions each exports, with C linkage:
//   board_sim_use_clock(ms): the clock in milliseconds (null: the steady clock);
//   board_sim_calls(name): how often the function `name` was called;
//   board_sim_reset(): forgets the calls and everything a run left behind.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace boardsim {

std::uint64_t NowMs();
// Counts a call of the function.
void Called(const char* name);

// $name, when set.
std::optional<std::string> Env(const char* name);
double EnvNumber(const char* name, double otherwise);
// "n=text;m=text": the texts by number.
std::map<int, std::string> EnvTable(const char* name);
// Whether $BOARD_SIM_FAIL names the function: it then fails.
bool Fails(const char* function);

// Defined by each library: back to the state of a freshly loaded one.
void ResetLibrary();

} // namespace boardsim

extern "C" {
void board_sim_use_clock(std::uint64_t (*ms)());
int board_sim_calls(const char* name);
void board_sim_reset();
}
