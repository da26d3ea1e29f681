#pragma once

#include <cstdint>
#include <string>

#include "support/GlTest.h"
#include "support/LittleEndian.h"

// The bytes of a 24-bit uncompressed bitmap file filled with one colour, rows
// padded to 4 bytes as the format stores them.
inline std::string solidBitmap(int width, int height, const Rgb& colour)
{
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const auto imageSize = static_cast<std::uint32_t>(rowBytes * height);
    std::string bytes;
    bytes += "BM";
    putU32(bytes, kHeadersSize + imageSize);
    putU32(bytes, 0);
    putU32(bytes, kHeadersSize);
    putU32(bytes, 40);
    putU32(bytes, static_cast<std::uint32_t>(width));
    putU32(bytes, static_cast<std::uint32_t>(height));
    putU16(bytes, 1);
    putU16(bytes, 24);
    putU32(bytes, 0);
    putU32(bytes, imageSize);
    // Resolution and palette counts, all unused.
    bytes.append(16, '\0');
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            bytes.push_back(static_cast<char>(colour[2]));
            bytes.push_back(static_cast<char>(colour[1]));
            bytes.push_back(static_cast<char>(colour[0]));
        }
        bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    return bytes;
}

// A 4 x 4 bitmap whose header claims 4096 x 4096 pixels.
inline std::string bitmapLargerThanItsPixels(const Rgb& colour)
{
    constexpr std::size_t kWidthHighByte = 14 + 4 + 1;
    constexpr std::size_t kHeightHighByte = 14 + 8 + 1;
    std::string bytes = solidBitmap(4, 4, colour);
    bytes[kWidthHighByte] = 0x10;
    bytes[kHeightHighByte] = 0x10;
    return bytes;
}
