// Feeds arbitrary bytes to the bitmap loader through an in-memory file. A
// buffer it returns is read the way the texture upload reads it (biHeight rows
// of 3 x biWidth bytes, each padded to 4), so the address sanitizer notices a
// buffer shorter than its header says; no buffer may be larger than the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "texture/BitmapLoader.h"

namespace {

constexpr int kBytesPerPixel = 3;
constexpr int kRowAlignment = 4;

int memoryFile()
{
    static const int fd = memfd_create("bitmap", 0);
    return fd;
}

// Reads every byte that an upload of the image would read.
unsigned readAsUpload(const unsigned char* pixels, const BitmapInfoHeader& header)
{
    const std::size_t stride =
        (static_cast<std::size_t>(header.biWidth) * kBytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    unsigned sum = 0;
    for (std::size_t i = 0; i < stride * static_cast<std::size_t>(header.biHeight); ++i) {
        sum += pixels[i];
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = memoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    BitmapInfoHeader header{};
    unsigned char* pixels = readBitmapImage(path.c_str(), &header);
    if (pixels != nullptr) {
        if (header.biWidth <= 0 || header.biHeight <= 0 || header.biSizeImage > size) {
            __builtin_trap();
        }
        volatile unsigned sink = readAsUpload(pixels, header);
        (void)sink;
        std::free(pixels);
    }
    return 0;
}
