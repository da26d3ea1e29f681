#pragma once

#include <string>
#include <vector>

#include "assets/RgbImage.h"

// The bytes of a 24-bit uncompressed Windows bitmap of the image: the 14-byte
// file header, the 40-byte information header, then blue-green-red pixels,
// rows bottom-up, each row padded to a multiple of 4 bytes.
std::vector<unsigned char> encodeBitmap(const RgbImage& image);

// Writes encodeBitmap(image) to the file; false when it cannot be written.
bool writeBitmapFile(const std::string& fileName, const RgbImage& image);
