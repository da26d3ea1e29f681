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
// anything it cannot serve: no regular file under the name, another bit depth, compression, a size beyond 8192
// pixels a side, pixel rows that the file does not hold.
// header is filled once the "BM" signature and the full headers have been read,
// and is left untouched before that. When a buffer is returned the header
// describes it: biHeight is positive (the rows of a top-down file are flipped)
// and biSizeImage is the buffer's size, at least the rows the upload reads.
unsigned char* readBitmapImage(const char* fileName, BitmapInfoHeader* header);
