/*
 * Appends, reads and patches little-endian integers in a byte string.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Fields of the bitmap and wave files the tests write: least significant byte first.

inline void putU16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

inline void putU32(std::string& out, std::uint32_t value)
{
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

inline std::uint32_t readU32(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        // Goes from the highest byte down; the cast stops bytes from 0x80 up being sign-extended.
        // All four bytes must exist.
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

inline void overwriteU32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    std::string field;
    putU32(field, value);
    bytes.replace(offset, field.size(), field);
}
