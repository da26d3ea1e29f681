/*
 * Encodes an image as an uncompressed 24-bit BMP, built whole in memory and then handed to
 * AtomicFile. The two headers have fixed sizes, so every offset and length is worked out before
 * the first byte is appended, and the put helpers must run in the order of the format's fields.
 */
#include "assets/BitmapWriter.h"

#include <cstdint>

#include "platform/AtomicFile.h"

namespace {

constexpr std::uint16_t kSignature = 0x4D42; // "BM"
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::int32_t kPixelsPerMetre = 2835; // 72 dots per inch
constexpr int kBytesPerPixel = 3;
constexpr int kRowAlignment = 4;

// Low byte first, as BMP requires whatever the machine's own order: 0x4D42 comes out as 0x42 0x4D,
// "BM".
void put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

} // namespace

std::vector<unsigned char> encodeBitmap(const RgbImage& image)
{
    // Rounds each row up to a multiple of four bytes: 5 pixels take 15 bytes and are stored as 16.
    const std::uint32_t rowBytes =
        (image.getWidth() * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const std::uint32_t pixelBytes = rowBytes * image.getHeight();
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<unsigned char> out;
    out.reserve(pixelOffset + pixelBytes);
    put16(out, kSignature);
    put32(out, pixelOffset + pixelBytes);
    put16(out, 0);
    put16(out, 0);
    put32(out, pixelOffset);

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(image.getWidth()));
    // A positive height means rows are stored bottom up, so row 0 of the image is the lowest one
    // shown.
    put32(out, static_cast<std::uint32_t>(image.getHeight()));
    put16(out, kPlanes);
    put16(out, kBitsPerPixel);
    put32(out, kUncompressed);
    put32(out, pixelBytes);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    // Zero palette entries: pixels carry their own colours and follow the headers directly, at
    // byte 54.
    put32(out, 0);
    put32(out, 0);

    for (int y = 0; y < image.getHeight(); ++y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.getWidth(); ++x) {
            const RgbImage::Pixel pixel = image.getPixel(x, y);
            out.push_back(pixel.blue);
            out.push_back(pixel.green);
            out.push_back(pixel.red);
        }
        // Fills the row with zeros up to rowBytes, keeping the total equal to the size in the
        // header.
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

bool writeBitmapFile(const std::string& fileName, const RgbImage& image)
{
    const std::vector<unsigned char> bytes = encodeBitmap(image);
    AtomicFile out(fileName);
    // commit runs only once the write has succeeded; false means either step failed.
    return out.write(bytes.data(), bytes.size()) && out.commit();
}
