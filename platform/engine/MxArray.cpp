/*
 * Turns arrays into the flat byte string that travels through the engine's files, and back.
 * Storing walks the array recursively and appends a header and the elements, with a cell's arrays
 * nested in place. Loading follows the same order with one moving position, and checks each size
 * against the bytes left before it allocates, so a damaged file ends in null and not in a huge
 * allocation.
 */
#include "platform/engine/MxArray.h"

#include <cstring>
#include <limits>

namespace engine {
namespace {

// Bounds the recursion of Reader::Array. The outermost array has depth 0, so depth 64 still loads
// and 65 is refused.
constexpr int kMaxDepth = 64;

// Divides instead of multiplying, so the test itself cannot overflow. With a 64-bit size_t, 2^61
// rows of one 8-byte column are refused, as the limit is 2^61 - 1.
bool CountFits(std::size_t rows, std::size_t columns, std::size_t elementSize)
{
    return columns == 0 || rows <= std::numeric_limits<std::size_t>::max() / elementSize / columns;
}

template <class T>
void Append(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// The header takes 17 bytes, so a 2 x 1 double array makes 17 + 16 = 33. The element data must
// match rows x columns and no cell may be null, since neither is checked here.
void Store(const VelmoraArray& array, std::string& out)
{
    Append<std::uint8_t>(out, static_cast<std::uint8_t>(array.kind));
    Append<std::uint64_t>(out, array.rows);
    Append<std::uint64_t>(out, array.columns);
    switch (array.kind) {
    case VelmoraArray::Kind::Double:
        if (!array.reals.empty())
            out.append(reinterpret_cast<const char*>(array.reals.data()), array.reals.size() * sizeof(double));
        break;
    case VelmoraArray::Kind::Char:
        out += array.chars;
        break;
    case VelmoraArray::Kind::Cell:
        for (const auto& cell : array.cells)
            Store(*cell, out);
        break;
    }
}

// Keeps a reference to the bytes, which must outlive it. at_ never passes their end, so Left
// cannot wrap around.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    std::unique_ptr<VelmoraArray> Array(int depth)
    {
        std::uint8_t kind = 0;
        std::uint64_t rows = 0, columns = 0;
        if (depth > kMaxDepth || !Read(kind) || !Read(rows) || !Read(columns))
            return nullptr;
        // Every element takes at least one byte, so no count exceeds what is left.
        if (columns != 0 && rows > Left() / columns)
            return nullptr;
        auto array = std::make_unique<VelmoraArray>();
        array->rows = rows;
        array->columns = columns;
        // The check above keeps this product within the bytes left, so it cannot overflow.
        const std::size_t count = array->Count();
        switch (kind) {
        case static_cast<std::uint8_t>(VelmoraArray::Kind::Double):
            // Doubles need the stricter test: with 20 bytes left, 2 pass and 3 are refused.
            if (count > Left() / sizeof(double))
                return nullptr;
            array->reals.resize(count);
            if (count > 0)
                std::memcpy(array->reals.data(), bytes_.data() + at_, count * sizeof(double));
            at_ += count * sizeof(double);
            break;
        case static_cast<std::uint8_t>(VelmoraArray::Kind::Char):
            array->kind = VelmoraArray::Kind::Char;
            array->chars = bytes_.substr(at_, count);
            at_ += count;
            break;
        case static_cast<std::uint8_t>(VelmoraArray::Kind::Cell):
            array->kind = VelmoraArray::Kind::Cell;
            array->cells.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                // The nested call moves at_ to the end of this cell, where the next one starts.
                auto cell = Array(depth + 1);
                if (!cell)
                    return nullptr;
                array->cells.push_back(std::move(cell));
            }
            break;
        default:
            return nullptr;
        }
        return array;
    }

    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::size_t Left() const { return bytes_.size() - at_; }

    template <class T>
    bool Read(T& value)
    {
        if (Left() < sizeof(T))
            return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }

    const std::string& bytes_;
    std::size_t at_ = 0;
};

} // namespace

std::unique_ptr<VelmoraArray> MakeDoubleArray(std::size_t rows, std::size_t columns)
{
    if (!CountFits(rows, columns, sizeof(double)))
        return nullptr;
    auto array = std::make_unique<VelmoraArray>();
    array->rows = rows;
    array->columns = columns;
    array->reals.assign(rows * columns, 0.0);
    return array;
}

std::string StoreArray(const VelmoraArray& array)
{
    std::string out;
    Store(array, out);
    return out;
}

std::unique_ptr<VelmoraArray> LoadArray(const std::string& bytes)
{
    Reader reader(bytes);
    auto array = reader.Array(0);
    // Bytes left over after the array also make the result null.
    return array && reader.AtEnd() ? std::move(array) : nullptr;
}

} // namespace engine
