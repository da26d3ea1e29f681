#include "texture/BitmapLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/RegularFile.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kSignatureSize = 2;
constexpr std::size_t kPixelOffsetField = 10;
constexpr std::uint16_t kSignature = 0x4D42; // "BM"
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint64_t kBytesPerPixel = 3;
constexpr std::uint64_t kRowAlignment = 4;
// Far beyond any texture the graphics library takes, yet small enough that a
// header cannot ask for gigabytes.
constexpr std::int64_t kMaxDimension = 8192;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint16_t readU16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t readU32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

BitmapInfoHeader decodeInfoHeader(const unsigned char* bytes)
{
    BitmapInfoHeader info;
    info.biSize = readU32(bytes);
    info.biWidth = static_cast<std::int32_t>(readU32(bytes + 4));
    info.biHeight = static_cast<std::int32_t>(readU32(bytes + 8));
    info.biPlanes = readU16(bytes + 12);
    info.biBitCount = readU16(bytes + 14);
    info.biCompression = readU32(bytes + 16);
    info.biSizeImage = readU32(bytes + 20);
    info.biXPelsPerMeter = static_cast<std::int32_t>(readU32(bytes + 24));
    info.biYPelsPerMeter = static_cast<std::int32_t>(readU32(bytes + 28));
    info.biClrUsed = readU32(bytes + 32);
    info.biClrImportant = readU32(bytes + 36);
    return info;
}

// Where the pixel rows lie in the file and how large the served buffer is.
struct PixelLayout {
    std::uint64_t width;
    std::uint64_t height;
    bool topDown;
    std::uint64_t rowStride;
    std::uint64_t bufferSize;
};

std::optional<std::uint64_t> fileSize(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const long size = std::ftell(file);
    if (size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size);
}

// The layout of a 24-bit uncompressed image whose rows all lie inside the file,
// or nothing. The buffer holds at least every row the texture upload reads; a
// larger declared image size is kept when the file holds that many bytes.
std::optional<PixelLayout> servableLayout(const BitmapInfoHeader& info, std::uint64_t pixelOffset, std::uint64_t size)
{
    const std::int64_t width = info.biWidth;
    const std::int64_t height = info.biHeight < 0 ? -static_cast<std::int64_t>(info.biHeight) : info.biHeight;
    if (info.biSize < kInfoHeaderSize || pixelOffset < kFileHeaderSize + info.biSize ||
        info.biBitCount != kBitsPerPixel || info.biCompression != kUncompressed || width <= 0 ||
        width > kMaxDimension || height == 0 || height > kMaxDimension) {
        return std::nullopt;
    }
    PixelLayout layout;
    layout.width = static_cast<std::uint64_t>(width);
    layout.height = static_cast<std::uint64_t>(height);
    layout.topDown = info.biHeight < 0;
    layout.rowStride = (layout.width * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const std::uint64_t rowsSize = layout.rowStride * layout.height;
    const bool declaredFits = pixelOffset + info.biSizeImage <= size;
    layout.bufferSize = info.biSizeImage > rowsSize && declaredFits ? info.biSizeImage : rowsSize;
    if (pixelOffset + layout.bufferSize > size) {
        return std::nullopt;
    }
    return layout;
}

// Rows of a top-down file are reversed so that the buffer starts with the bottom row.
void flipRows(unsigned char* pixels, const PixelLayout& layout)
{
    for (std::uint64_t top = 0, bottom = layout.height - 1; top < bottom; ++top, --bottom) {
        unsigned char* upper = pixels + top * layout.rowStride;
        std::swap_ranges(upper, upper + layout.rowStride, pixels + bottom * layout.rowStride);
    }
}

// Blue-green-red to red-green-blue, row by row: the padding at the end of a row
// is stepped over so that every row starts on a pixel whatever the width.
void swapRedAndBlue(unsigned char* pixels, const PixelLayout& layout)
{
    for (std::uint64_t row = 0; row < layout.height; ++row) {
        unsigned char* pixel = pixels + row * layout.rowStride;
        for (std::uint64_t column = 0; column < layout.width; ++column, pixel += kBytesPerPixel) {
            std::swap(pixel[0], pixel[2]);
        }
    }
}

// The file as a stream, when it is a regular file: a named pipe under the name
// would block the opening, a directory fail the reading.
File openBitmap(const char* fileName)
{
    RegularFile regular(fileName);
    if (!regular.isOpen()) {
        return nullptr;
    }
    File file(fdopen(regular.getDescriptor(), "rb"));
    if (file) {
        regular.releaseDescriptor();
    }
    return file;
}

} // namespace

unsigned char* readBitmapImage(const char* fileName, BitmapInfoHeader* header)
{
    const File file = openBitmap(fileName);
    if (!file) {
        return nullptr;
    }
    unsigned char headers[kFileHeaderSize + kInfoHeaderSize];
    const std::size_t headerBytes = std::fread(headers, 1, sizeof headers, file.get());
    if (headerBytes < kSignatureSize || readU16(headers) != kSignature || headerBytes < sizeof headers) {
        return nullptr;
    }
    *header = decodeInfoHeader(headers + kFileHeaderSize);

    const std::uint64_t pixelOffset = readU32(headers + kPixelOffsetField);
    const std::optional<std::uint64_t> size = fileSize(file.get());
    if (!size) {
        return nullptr;
    }
    const std::optional<PixelLayout> layout = servableLayout(*header, pixelOffset, *size);
    if (!layout || std::fseek(file.get(), static_cast<long>(pixelOffset), SEEK_SET) != 0) {
        return nullptr;
    }
    auto* pixels = static_cast<unsigned char*>(std::malloc(layout->bufferSize));
    if (pixels == nullptr) {
        return nullptr;
    }
    if (std::fread(pixels, 1, layout->bufferSize, file.get()) != layout->bufferSize) {
        std::free(pixels);
        return nullptr;
    }
    if (layout->topDown) {
        flipRows(pixels, *layout);
    }
    swapRedAndBlue(pixels, *layout);
    header->biHeight = static_cast<std::int32_t>(layout->height);
    header->biSizeImage = static_cast<std::uint32_t>(layout->bufferSize);
    return pixels;
}
