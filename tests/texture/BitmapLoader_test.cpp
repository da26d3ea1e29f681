#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texture/BitmapLoader.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHeadersSize = 54;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kPlanes = 1;
constexpr int kUnusedFields = 4;
constexpr unsigned char kUntouched = 0xAB;
constexpr char kGapByte = '\xEE';
constexpr char kTailByte = '\x5A';
// Generated fixtures hold real rows only up to this many pixels; larger claims get a few bytes.
constexpr std::int64_t kLargestFixtureArea = 100'000;
constexpr int kClaimedPixelBytes = 48;

struct Rgb {
    int red;
    int green;
    int blue;
};

bool operator==(const Rgb& a, const Rgb& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << '(' << c.red << ", " << c.green << ", " << c.blue << ')';
}

// A different colour at every position of a small image, with red never equal
// to blue, so that a missed or misplaced exchange shows. row counts from the bottom.
Rgb colourAt(int x, int row)
{
    return {x * 16 + row, 100 + x + row, 255 - (x * 16 + row)};
}

int rowStride(int width)
{
    return (width * 3 + 3) / 4 * 4;
}

// A bitmap to write; every field defaults to a valid 4 x 4, 24-bit image.
struct Fixture {
    std::string signature = "BM";
    std::int32_t width = 4;
    std::int32_t height = 4;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t gap = 0;                   // junk bytes between the headers and the pixels
    std::optional<std::uint32_t> sizeImage;  // the rows' size when unset
    std::optional<std::uint32_t> pixelOffset; // right after the gap when unset
    std::uint32_t tail = 0;                  // bytes after the rows
    std::size_t cut = 0;                     // bytes removed from the end of the file
};

void put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::string pixelRows(const Fixture& f)
{
    const std::int64_t height = f.height < 0 ? -static_cast<std::int64_t>(f.height) : f.height;
    if (f.width <= 0 || height == 0 || f.width * height > kLargestFixtureArea) {
        return std::string(kClaimedPixelBytes, '\0');
    }
    std::string rows;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int row = f.height < 0 ? static_cast<int>(height) - 1 - fileRow : fileRow;
        std::string bytes;
        for (int x = 0; x < f.width; ++x) {
            const Rgb c = colourAt(x, row);
            bytes += {static_cast<char>(c.blue), static_cast<char>(c.green), static_cast<char>(c.red)};
        }
        bytes.resize(rowStride(f.width), '\0');
        rows += bytes;
    }
    return rows;
}

std::string bitmapBytes(const Fixture& f)
{
    const std::string rows = pixelRows(f);
    std::string out = f.signature;
    put32(out, kHeadersSize + f.gap + rows.size() + f.tail);
    put32(out, 0);
    put32(out, f.pixelOffset.value_or(kHeadersSize + f.gap));
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(f.width));
    put32(out, static_cast<std::uint32_t>(f.height));
    put16(out, kPlanes);
    put16(out, f.bitCount);
    put32(out, f.compression);
    put32(out, f.sizeImage.value_or(rows.size()));
    for (int unused = 0; unused < kUnusedFields; ++unused) {
        put32(out, 0);
    }
    out += std::string(f.gap, kGapByte) + rows + std::string(f.tail, kTailByte);
    out.resize(out.size() - std::min(f.cut, out.size()));
    return out;
}

struct FreeDeleter {
    void operator()(unsigned char* pixels) const { std::free(pixels); }
};

struct Loaded {
    std::unique_ptr<unsigned char, FreeDeleter> pixels;
    BitmapInfoHeader header;
};

Loaded load(const fs::path& file)
{
    Loaded result;
    std::memset(&result.header, kUntouched, sizeof result.header);
    result.pixels.reset(readBitmapImage(file.c_str(), &result.header));
    return result;
}

bool untouched(const BitmapInfoHeader& header)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&header);
    return std::all_of(bytes, bytes + sizeof header, [](unsigned char b) { return b == kUntouched; });
}

Rgb pixelAt(const unsigned char* pixels, int width, int x, int row)
{
    const unsigned char* p = pixels + row * rowStride(width) + x * 3;
    return {p[0], p[1], p[2]};
}

struct ServedCase {
    const char* name;
    Fixture fixture;
    std::uint32_t bufferSize;
};

Fixture make(std::int32_t width, std::int32_t height)
{
    Fixture f;
    f.width = width;
    f.height = height;
    return f;
}

Fixture withSizeImage(std::uint32_t sizeImage)
{
    Fixture f;
    f.sizeImage = sizeImage;
    return f;
}

Fixture withGap(std::uint32_t gap)
{
    Fixture f;
    f.gap = gap;
    return f;
}

TEST(BitmapLoader, ServesEveryPixelAsRgbBottomUp)
{
    const ServedCase cases[] = {
        {"4x4", make(4, 4), 48},
        {"width 1", make(1, 3), 12},
        {"width 2", make(2, 3), 24},
        {"width 3", make(3, 3), 36},
        {"width 5", make(5, 3), 48},
        {"width 7", make(7, 2), 48},
        {"top-down", make(5, -3), 48},
        {"pixels after a gap", withGap(1024), 48},
        {"image size 0", withSizeImage(0), 48},
        {"image size short of the rows", withSizeImage(10), 48},
        {"image size beyond the file", withSizeImage(2'000'000'000), 48},
    };
    const TempDir dir;
    for (const ServedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load(dir.write("image.bmp", bitmapBytes(c.fixture)));
        ASSERT_NE(loaded.pixels, nullptr);
        const int height = std::abs(c.fixture.height);
        EXPECT_EQ(loaded.header.biWidth, c.fixture.width);
        EXPECT_EQ(loaded.header.biHeight, height);
        EXPECT_EQ(loaded.header.biSizeImage, c.bufferSize);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < c.fixture.width; ++x) {
                EXPECT_EQ(pixelAt(loaded.pixels.get(), c.fixture.width, x, row), colourAt(x, row))
                    << "x " << x << " row " << row;
            }
        }
    }
}

TEST(BitmapLoader, DeclaredImageSizeBeyondTheRowsIsReadAsIs)
{
    Fixture f = withSizeImage(49);
    f.tail = 1;
    const TempDir dir;
    const Loaded loaded = load(dir.write("image.bmp", bitmapBytes(f)));
    ASSERT_NE(loaded.pixels, nullptr);
    EXPECT_EQ(loaded.header.biSizeImage, 49u);
    EXPECT_EQ(pixelAt(loaded.pixels.get(), 4, 3, 3), colourAt(3, 3));
    EXPECT_EQ(loaded.pixels.get()[48], static_cast<unsigned char>(kTailByte));
}

struct RejectedCase {
    const char* name;
    std::optional<std::string> content; // no file at all when unset
    bool headerFilled;
};

std::string bitmapWith(void (*change)(Fixture&))
{
    Fixture f;
    change(f);
    return bitmapBytes(f);
}

TEST(BitmapLoader, RejectsWhatItCannotServe)
{
    const RejectedCase cases[] = {
        {"missing file", std::nullopt, false},
        {"empty file", std::string(), false},
        {"one byte", std::string("B"), false},
        {"other signature", bitmapWith([](Fixture& f) { f.signature = "BA"; }), false},
        {"headers cut short", bitmapBytes(Fixture()).substr(0, 30), false},
        {"8 bits per pixel", bitmapWith([](Fixture& f) { f.bitCount = 8; }), true},
        {"32 bits per pixel", bitmapWith([](Fixture& f) { f.bitCount = 32; }), true},
        {"compressed", bitmapWith([](Fixture& f) { f.compression = 1; }), true},
        {"zero width", bitmapWith([](Fixture& f) { f.width = 0; }), true},
        {"negative width", bitmapWith([](Fixture& f) { f.width = -4; }), true},
        {"zero height", bitmapWith([](Fixture& f) { f.height = 0; }), true},
        {"wider than the cap", bitmapWith([](Fixture& f) { f.width = 8193, f.height = 1; }), true},
        {"taller than the cap", bitmapWith([](Fixture& f) { f.width = 1, f.height = -8193; }), true},
        {"lowest height", bitmapWith([](Fixture& f) { f.height = INT32_MIN; }), true},
        {"rows beyond the file", bitmapWith([](Fixture& f) { f.width = 100, f.height = 5000; }), true},
        {"last byte missing", bitmapWith([](Fixture& f) { f.cut = 1; }), true},
        {"pixel offset beyond the file", bitmapWith([](Fixture& f) { f.pixelOffset = 1'000'000; }), true},
        {"pixel offset inside the headers", bitmapWith([](Fixture& f) { f.pixelOffset = 20; }), true},
    };
    const TempDir dir;
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "image.bmp";
        fs::remove(file);
        if (c.content) {
            dir.write("image.bmp", *c.content);
        }
        const Loaded loaded = load(file);
        EXPECT_EQ(loaded.pixels, nullptr);
        EXPECT_EQ(untouched(loaded.header), !c.headerFilled);
    }
}

const fs::path kCorpus = fs::path(MINIGOLF_CORPORA_DIR) / "bmp";
const fs::path kSuite = kCorpus / "bmpsuite-2.8";
constexpr int kSuiteWidth = 127;
constexpr int kSuiteHeight = 64;
constexpr std::uint32_t kSuiteBufferSize = 24576;

// Colours of the suite's reference picture (html/rgb24.png), x from the left and y from the top.
struct Probe {
    int x;
    int y;
    Rgb colour;
};

const Probe kProbes[] = {
    {0, 0, {255, 0, 0}},        {126, 0, {159, 159, 189}},  {0, 63, {0, 0, 0}},
    {126, 63, {96, 96, 126}},   {10, 10, {215, 82, 82}},    {50, 10, {148, 215, 148}},
    {70, 10, {49, 49, 215}},    {63, 32, {255, 255, 255}},  {20, 50, {53, 165, 165}},
    {60, 50, {230, 53, 230}},   {80, 50, {132, 132, 53}},   {120, 50, {109, 109, 133}},
};

Rgb probeAt(const unsigned char* pixels, const Probe& probe)
{
    return pixelAt(pixels, kSuiteWidth, probe.x, kSuiteHeight - 1 - probe.y);
}

TEST(BitmapLoader, SuitePicturesMatchTheReferenceColours)
{
    const Loaded reference = load(kSuite / "g/rgb24.bmp");
    ASSERT_NE(reference.pixels, nullptr);
    for (const Probe& probe : kProbes) {
        EXPECT_EQ(probeAt(reference.pixels.get(), probe), probe.colour) << probe.x << ", " << probe.y;
    }
    for (const char* name : {"g/rgb24pal.bmp", "q/rgb24largepal.bmp", "q/rgb24prof.bmp", "q/rgb24lprof.bmp"}) {
        SCOPED_TRACE(name);
        const Loaded same = load(kSuite / name);
        ASSERT_NE(same.pixels, nullptr);
        EXPECT_EQ(same.header.biWidth, kSuiteWidth);
        EXPECT_EQ(same.header.biHeight, kSuiteHeight);
        ASSERT_EQ(same.header.biSizeImage, kSuiteBufferSize);
        EXPECT_EQ(std::memcmp(same.pixels.get(), reference.pixels.get(), kSuiteBufferSize), 0);
    }
}

// Its colour profile would swap red and green back; the loader applies no profile.
TEST(BitmapLoader, ProfileIsNotApplied)
{
    const Loaded swapped = load(kSuite / "q/rgb24prof2.bmp");
    ASSERT_NE(swapped.pixels, nullptr);
    for (const Probe& probe : kProbes) {
        const Rgb expected = {probe.colour.green, probe.colour.red, probe.colour.blue};
        EXPECT_EQ(probeAt(swapped.pixels.get(), probe), expected) << probe.x << ", " << probe.y;
    }
}

bool isBitmapName(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp";
}

// Every file of the corpus is either served whole or refused; none is read past
// its end or makes the loader allocate what its header claims.
TEST(BitmapLoader, EveryCorpusFileIsServedOrRefused)
{
    const std::set<std::string> servable = {
        "bmpsuite-2.8/g/rgb24.bmp",        "bmpsuite-2.8/g/rgb24pal.bmp",   "bmpsuite-2.8/q/rgb24largepal.bmp",
        "bmpsuite-2.8/q/rgb24prof.bmp",    "bmpsuite-2.8/q/rgb24lprof.bmp", "bmpsuite-2.8/q/rgb24prof2.bmp",
    };
    std::set<std::string> served;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (!entry.is_regular_file() || !isBitmapName(entry.path())) {
            continue;
        }
        ++files;
        const Loaded loaded = load(entry.path());
        if (loaded.pixels) {
            served.insert(entry.path().lexically_relative(kCorpus).generic_string());
            EXPECT_EQ(loaded.header.biSizeImage, kSuiteBufferSize) << entry.path();
        }
    }
    EXPECT_GT(files, 90);
    EXPECT_EQ(served, servable);
}

// Refused as a missing file is, and without waiting: a named pipe without a
// writer is not opened to wait for one.
TEST(BitmapLoader, RefusesWhatCannotBeReadLikeAFile)
{
    for (const Unreadable kind : {Unreadable::kDirectory, Unreadable::kNamedPipe, Unreadable::kReadError}) {
        SCOPED_TRACE(nameOf(kind));
        const TempDir dir;
        const Loaded loaded = load(makeUnreadable(dir.path() / "ball.bmp", kind));
        EXPECT_EQ(loaded.pixels, nullptr);
        EXPECT_TRUE(untouched(loaded.header));
    }
}

} // namespace
