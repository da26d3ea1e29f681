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
#include "support/Corpora.h"
#include "support/LittleEndian.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"
#include "support/Rgb.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The later versions of the information header and the oldest (OS/2) one.
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kCoreHeaderSize = 12;
// Fields of a version 5 header, from its start, that say where its colour profile lies.
constexpr std::size_t kColourSpaceField = 56;
constexpr std::size_t kProfileOffsetField = 112;
constexpr std::size_t kProfileSizeField = 116;
constexpr std::uint32_t kEmbeddedProfile = 0x4D424544; // "MBED"
// Fields of the file, from its start.
constexpr std::size_t kPixelOffsetField = 10;
constexpr std::size_t kInfoHeaderSizeField = kFileHeaderSize;
constexpr std::uint32_t kBytesPerPaletteEntry = 4;
constexpr char kPaletteByte = '\x77';
constexpr std::uint16_t kPlanes = 1;
constexpr int kResolutionFields = 2;
constexpr unsigned char kUntouched = 0xAB;
constexpr char kGapByte = '\xEE';
constexpr char kTailByte = '\x5A';
// Generated fixtures hold real rows only up to this many pixels; larger claims get a few bytes.
constexpr std::int64_t kLargestFixtureArea = 100'000;
constexpr int kClaimedPixelBytes = 48;

// A different colour at every position of a small image, with red never equal
// to blue, so that a missed or misplaced exchange shows. row counts from the bottom.
Rgb colourAt(int x, int row)
{
    return {static_cast<unsigned char>(x * 16 + row), static_cast<unsigned char>(100 + x + row),
            static_cast<unsigned char>(255 - (x * 16 + row))};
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
    std::uint32_t gap = 0;                          // junk bytes between the headers and the pixels
    std::optional<std::uint32_t> sizeImage;         // the rows' size when unset
    std::optional<std::uint32_t> pixelOffset;       // right after the gap when unset
    std::uint32_t tail = 0;                         // bytes after the rows
    std::size_t cut = 0;                            // bytes removed from the end of the file
    std::uint32_t infoHeaderSize = kInfoHeaderSize; // at least 40 bytes are written whatever it says
    std::uint32_t paletteEntries = 0;               // colours between the headers and the gap
    std::optional<std::uint32_t> coloursUsed;       // the palette's entries when unset
    std::optional<std::uint32_t> fileSize;          // the file's real size when unset
    std::string profile;                            // a colour profile after the tail, named by a 124-byte header
};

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
            bytes += {static_cast<char>(c[2]), static_cast<char>(c[1]), static_cast<char>(c[0])};
        }
        bytes.resize(rowStride(f.width), '\0');
        rows += bytes;
    }
    return rows;
}

// The information header: the 40 bytes every version starts with, then the rest
// of a later version, zero but for where a 124-byte one names its profile.
std::string infoHeader(const Fixture& f, std::uint32_t rowsSize, std::uint32_t profileOffset)
{
    std::string out;
    putU32(out, f.infoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(f.width));
    putU32(out, static_cast<std::uint32_t>(f.height));
    putU16(out, kPlanes);
    putU16(out, f.bitCount);
    putU32(out, f.compression);
    putU32(out, f.sizeImage.value_or(rowsSize));
    for (int field = 0; field < kResolutionFields; ++field) {
        putU32(out, 0);
    }
    putU32(out, f.coloursUsed.value_or(f.paletteEntries));
    putU32(out, 0); // important colours
    out.resize(std::max(f.infoHeaderSize, kInfoHeaderSize), '\0');
    if (!f.profile.empty() && f.infoHeaderSize >= kV5HeaderSize) {
        overwriteU32(out, kColourSpaceField, kEmbeddedProfile);
        overwriteU32(out, kProfileOffsetField, profileOffset);
        overwriteU32(out, kProfileSizeField, static_cast<std::uint32_t>(f.profile.size()));
    }
    return out;
}

std::string bitmapBytes(const Fixture& f)
{
    const std::string rows = pixelRows(f);
    const std::string palette(std::size_t{f.paletteEntries} * kBytesPerPaletteEntry, kPaletteByte);
    const auto infoSize = static_cast<std::uint32_t>(std::max(f.infoHeaderSize, kInfoHeaderSize));
    const auto pixelsFromInfo = static_cast<std::uint32_t>(infoSize + palette.size() + f.gap);
    const auto profileFromInfo = static_cast<std::uint32_t>(pixelsFromInfo + rows.size() + f.tail);
    const std::string info = infoHeader(f, static_cast<std::uint32_t>(rows.size()), profileFromInfo);

    std::string out = f.signature;
    putU32(out, f.fileSize.value_or(kFileHeaderSize + profileFromInfo + static_cast<std::uint32_t>(f.profile.size())));
    putU32(out, 0);
    putU32(out, f.pixelOffset.value_or(kFileHeaderSize + pixelsFromInfo));
    out += info + palette + std::string(f.gap, kGapByte) + rows + std::string(f.tail, kTailByte) + f.profile;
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

Fixture changed(void (*change)(Fixture&))
{
    Fixture f;
    change(f);
    return f;
}

// Stands where a colour profile would; the loader must neither apply nor mind it.
const std::string kProfile = "acsp: a profile that would swap red and green";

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
        {"top-down width 1", make(1, -5), 20},
        {"108-byte header", changed([](Fixture& f) { f.infoHeaderSize = kV4HeaderSize; }), 48},
        {"124-byte header naming an embedded profile",
         changed([](Fixture& f) { f.infoHeaderSize = kV5HeaderSize, f.profile = kProfile; }), 48},
        {"palette before the pixels", changed([](Fixture& f) { f.paletteEntries = 256; }), 48},
        {"palette count beyond the file", changed([](Fixture& f) { f.coloursUsed = UINT32_MAX; }), 48},
        {"file size field 0", changed([](Fixture& f) { f.fileSize = 0; }), 48},
        {"file size field beyond the file", changed([](Fixture& f) { f.fileSize = UINT32_MAX; }), 48},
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
    return bitmapBytes(changed(change));
}

// A valid bitmap but for one 32-bit field of the file.
std::string bitmapWithField(std::size_t offset, std::uint32_t value)
{
    std::string bytes = bitmapBytes(Fixture());
    overwriteU32(bytes, offset, value);
    return bytes;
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
        {"run-length coded, 4 bits", bitmapWith([](Fixture& f) { f.compression = 2; }), true},
        {"bit fields", bitmapWith([](Fixture& f) { f.compression = 3; }), true},
        {"JPEG inside", bitmapWith([](Fixture& f) { f.compression = 4; }), true},
        {"PNG inside", bitmapWith([](Fixture& f) { f.compression = 5; }), true},
        {"1 bit per pixel and a palette", bitmapWith([](Fixture& f) { f.bitCount = 1, f.paletteEntries = 2; }), true},
        {"4 bits per pixel and a palette", bitmapWith([](Fixture& f) { f.bitCount = 4, f.paletteEntries = 16; }), true},
        {"16 bits per pixel", bitmapWith([](Fixture& f) { f.bitCount = 16; }), true},
        {"12-byte OS/2 header", bitmapWith([](Fixture& f) { f.infoHeaderSize = kCoreHeaderSize; }), true},
        {"header size beyond the file", bitmapWithField(kInfoHeaderSizeField, UINT32_MAX), true},
        {"pixel offset inside a 124-byte header", bitmapWith([](Fixture& f) {
             f.infoHeaderSize = kV5HeaderSize, f.pixelOffset = kFileHeaderSize + kInfoHeaderSize;
         }),
         true},
        // The cuts take the 48 bytes of rows and then part of the palette or the header.
        {"cut inside the palette", bitmapWith([](Fixture& f) { f.paletteEntries = 256, f.cut = 48 + 512; }), true},
        {"cut inside a 124-byte header",
         bitmapWith([](Fixture& f) { f.infoHeaderSize = kV5HeaderSize, f.cut = 48 + 60; }), true},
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

// Every part a bitmap may have: a later header naming a profile, a palette, a
// gap, top-down rows of an odd width, bytes after them and the profile itself.
Fixture everyPart()
{
    Fixture f = make(5, -3);
    f.infoHeaderSize = kV5HeaderSize;
    f.paletteEntries = 4;
    f.gap = 3;
    f.tail = 5;
    f.profile = kProfile;
    return f;
}

TEST(BitmapLoader, EveryTruncationIsServedOnlyWithAllItsRows)
{
    const Fixture f = everyPart();
    const std::string whole = bitmapBytes(f);
    const std::size_t rowsEnd = readU32(whole, kPixelOffsetField) + rowStride(f.width) * std::abs(f.height);
    const TempDir dir;
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        const Loaded loaded = load(dir.write("image.bmp", whole.substr(0, length)));
        ASSERT_EQ(loaded.pixels != nullptr, length >= rowsEnd);
        if (loaded.pixels) {
            EXPECT_EQ(pixelAt(loaded.pixels.get(), f.width, 4, 2), colourAt(4, 2));
        }
    }
}

// Whatever one byte of the headers says, a served buffer holds no more than the
// file and at least every row that its header tells the texture upload to read.
TEST(BitmapLoader, DamagedHeadersNeverServeMoreThanTheFileHolds)
{
    const std::string whole = bitmapBytes(everyPart());
    const TempDir dir;
    for (std::size_t offset = 0; offset < kFileHeaderSize + kV5HeaderSize; ++offset) {
        for (const unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "byte " << offset << " = " << int{value});
            std::string damaged = whole;
            damaged[offset] = static_cast<char>(value);
            const Loaded loaded = load(dir.write("image.bmp", damaged));
            if (!loaded.pixels) {
                continue;
            }
            const BitmapInfoHeader& header = loaded.header;
            EXPECT_LE(readU32(damaged, kPixelOffsetField) + std::uint64_t{header.biSizeImage}, damaged.size());
            EXPECT_GE(header.biSizeImage, std::uint64_t(rowStride(header.biWidth)) * header.biHeight);
        }
    }
}

const fs::path kCorpus = Corpora::kRoot / "bmp";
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
    {0, 0, {255, 0, 0}},      {126, 0, {159, 159, 189}}, {0, 63, {0, 0, 0}},       {126, 63, {96, 96, 126}},
    {10, 10, {215, 82, 82}},  {50, 10, {148, 215, 148}}, {70, 10, {49, 49, 215}},  {63, 32, {255, 255, 255}},
    {20, 50, {53, 165, 165}}, {60, 50, {230, 53, 230}},  {80, 50, {132, 132, 53}}, {120, 50, {109, 109, 133}},
};

Rgb probeAt(const unsigned char* pixels, const Probe& probe)
{
    return pixelAt(pixels, kSuiteWidth, probe.x, kSuiteHeight - 1 - probe.y);
}

TEST(BitmapLoader, SuitePicturesMatchTheReferenceColours)
{
    REQUIRE_CORPUS(kSuite);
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
    REQUIRE_CORPUS(kSuite);
    const Loaded swapped = load(kSuite / "q/rgb24prof2.bmp");
    ASSERT_NE(swapped.pixels, nullptr);
    for (const Probe& probe : kProbes) {
        const Rgb expected = {probe.colour[1], probe.colour[0], probe.colour[2]};
        EXPECT_EQ(probeAt(swapped.pixels.get(), probe), expected) << probe.x << ", " << probe.y;
    }
}

bool isBitmapName(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp";
}

// Every file of the corpus is either served whole or refused; none is read past
// its end or makes the loader allocate what its header claims.
TEST(BitmapLoader, EveryCorpusFileIsServedOrRefused)
{
    REQUIRE_CORPUS(kCorpus);
    const std::set<std::string> servable = {
        "bmpsuite-2.8/g/rgb24.bmp",     "bmpsuite-2.8/g/rgb24pal.bmp",   "bmpsuite-2.8/q/rgb24largepal.bmp",
        "bmpsuite-2.8/q/rgb24prof.bmp", "bmpsuite-2.8/q/rgb24lprof.bmp", "bmpsuite-2.8/q/rgb24prof2.bmp",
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
