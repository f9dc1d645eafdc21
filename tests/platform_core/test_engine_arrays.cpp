// The stored form that carries arrays between the engine and Octave: what
// Octave's side could leave in a file that is not exactly one array gives
// no array, never a read beyond the bytes.
#include "platform/engine/MxArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Header(std::uint8_t kind, std::uint64_t rows, std::uint64_t columns)
{
    std::string bytes(1, static_cast<char>(kind));
    bytes.append(reinterpret_cast<const char*>(&rows), sizeof rows);
    bytes.append(reinterpret_cast<const char*>(&columns), sizeof columns);
    return bytes;
}

TEST(EngineArrays, OnlyExactlyOneWellFormedArrayIsRead)
{
    VelmoraArray cell;
    cell.kind = VelmoraArray::Kind::Cell;
    cell.rows = 1;
    cell.columns = 2;
    cell.cells.push_back(engine::MakeDoubleArray(2, 0));
    auto text = std::make_unique<VelmoraArray>();
    text->kind = VelmoraArray::Kind::Char;
    text->rows = 1;
    text->columns = 3;
    text->chars.assign("a\0b", 3);
    cell.cells.push_back(std::move(text));
    const std::string good = engine::StoreArray(cell);

    auto back = engine::LoadArray(good);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(engine::StoreArray(*back), good);

    std::string deep;
    for (int level = 0; level < 100; ++level)
        deep += Header(3, 1, 1);
    deep += Header(1, 0, 0);
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {
        {"nothing", ""},
        {"cut short", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"unknown kind", Header(9, 0, 0)},
        {"more doubles than bytes", Header(1, 1, 2) + std::string(8, '\0')},
        {"a count that overflows", Header(1, 1ull << 62, 1ull << 62)},
        {"a huge cell", Header(3, 1ull << 40, 1) + Header(1, 0, 0)},
        {"cells nested too deep", deep},
    };
    for (const auto& c : bad)
        EXPECT_EQ(engine::LoadArray(c.bytes), nullptr) << c.what;
}

} // namespace
