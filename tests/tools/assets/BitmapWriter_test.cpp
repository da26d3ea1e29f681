/*
 * Checks the bitmap writer from two sides: a round trip through the loader the game uses, over
 * several picture sizes, and a byte-by-byte look at one encoded pixel. The round trip writes a
 * generated pattern into a temporary folder, reads it back and compares header and pixels with the
 * picture in memory.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "assets/BitmapWriter.h"
#include "texture/BitmapLoader.h"
#include "support/TempDir.h"

namespace {

constexpr int kBytesPerPixel = 3;

// A picture in which every pixel differs from its neighbours in every channel.
RgbImage pattern(int width, int height)
{
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap at 256: at x = 127 red is 127 * 7 + 1 = 890, stored as 122.
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(x * 7 + 1), static_cast<std::uint8_t>(y * 13 + 2),
                            static_cast<std::uint8_t>(x * 3 + y * 5 + 3)});
        }
    }
    return image;
}

struct Size {
    int width;
    int height;
};

void PrintTo(const Size& c, std::ostream* out)
{
    *out << c.width << " x " << c.height;
}

class BitmapWriterRoundTrip : public testing::TestWithParam<Size> {};

// What the game's loader makes of the written file is the picture itself: RGB,
// bottom row first, each row padded to 4 bytes as a texture upload reads it.
TEST_P(BitmapWriterRoundTrip, TheGamesLoaderReadsBackThePicture)
{
    const Size size = GetParam();
    const RgbImage image = pattern(size.width, size.height);
    const TempDir dir;
    const std::string file = (dir.path() / "picture.bmp").string();
    ASSERT_TRUE(writeBitmapFile(file, image));

    BitmapInfoHeader header{};
    // The buffer is released with free, also when an ASSERT below leaves the test early.
    const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(readBitmapImage(file.c_str(), &header),
                                                                      &std::free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(header.biWidth, size.width);
    EXPECT_EQ(header.biHeight, size.height);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, 0u);
    // Rounds up to a multiple of 4: width 5 gives 15 bytes, padded to 16; width 4 gives 12 and
    // needs no padding; width 1 gives 3, padded to 4.
    const int rowBytes = (size.width * kBytesPerPixel + 3) / 4 * 4;
    EXPECT_EQ(header.biSizeImage, static_cast<std::uint32_t>(rowBytes * size.height));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const unsigned char* read = pixels.get() + y * rowBytes + x * kBytesPerPixel;
            const RgbImage::Pixel expected = image.getPixel(x, y);
            // ASSERT stops at the first wrong pixel, so a shifted row does not print thousands of
            // failures.
            ASSERT_EQ(read[0], expected.red) << x << "," << y;
            ASSERT_EQ(read[1], expected.green) << x << "," << y;
            ASSERT_EQ(read[2], expected.blue) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapWriterRoundTrip,
                         testing::Values(Size{4, 4}, Size{5, 3}, Size{1, 7}, Size{64, 64}, Size{128, 128}));

TEST(BitmapWriter, StoresBlueGreenRedAfterTheTwoHeaders)
{
    RgbImage image(1, 1);
    image.setPixel(0, 0, {10, 20, 30});
    const std::vector<unsigned char> bytes = encodeBitmap(image);
    // One pixel takes 3 bytes, padded to a row of 4.
    ASSERT_EQ(bytes.size(), 14u + 40u + 4u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[10], 54); // the pixels start right after the headers
    EXPECT_EQ(bytes[54], 30);
    EXPECT_EQ(bytes[55], 20);
    EXPECT_EQ(bytes[56], 10);
    EXPECT_EQ(bytes[57], 0); // row padding
}

TEST(BitmapWriter, ReportsAFileThatCannotBeWritten)
{
    // The folder "missing" is not created, so the file cannot be opened.
    const TempDir dir;
    EXPECT_FALSE(writeBitmapFile((dir.path() / "missing" / "picture.bmp").string(), pattern(4, 4)));
}

} // namespace
