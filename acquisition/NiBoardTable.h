// What the program knows of the traditional NI-DAQ boards by the device
// type code the library reports (Get_DAQ_Device_Info, item 15300): each
// board's name, its gain class (which gains it accepts) and its A/D
// resolution in bits (1 for digital boards, 0 where no analog input is
// usable here).
//
// Threads: constant data.
#pragma once
#include <cstdint>
#include <span>

struct NiBoardType {
    int code;
    const char* name;
    int gainClass;
    int bits;
};

// The board of a device type code; null for a code the table does not know.
const NiBoardType* FindNiBoardType(int code);
// The gain codes a gain class accepts (-1 stands for a gain of 0.5); none
// for a class the table does not know.
std::span<const std::int16_t> NiClassGains(int gainClass);
