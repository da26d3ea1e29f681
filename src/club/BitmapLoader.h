#pragma once

#include <cstdint>

// The 40-byte information header of a Windows bitmap, as it stands in the file
// (little-endian, packed).
struct BitmapInfoHeader {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};

// Reads a 24-bit uncompressed bitmap into a new buffer of RGB bytes, rows bottom-up
// and padded to 4 bytes as a texture upload of biWidth x biHeight reads them.
// The buffer comes from malloc and belongs to the caller (free). Returns null for
// anything it cannot serve; header is filled once the "BM" signature is accepted.
unsigned char* readBitmapImage(const char* fileName, BitmapInfoHeader* header);
