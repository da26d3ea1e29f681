// The fast reader against the plain stream reader it replaces: for every input
// both must accept with the same faces, bit for bit, or refuse with the same
// message on the same line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "course/Polygon.h"
#include "course/PolygonArena.h"
#include "course/SceneParser.h"
#include "course/SceneReader.h"

namespace {

namespace fs = std::filesystem;

// Serves twice: as the name both readers put in their error messages, which must therefore match,
// and as the name of the scene file inside a course directory.
const char* const kFileName = "scene.txt";

// A stream that cannot seek, so neither reader knows the size, and that hands
// out its text in pieces of at most pieceSize bytes, so that tokens and
// separators straddle the reader's refills.
class PiecewiseBuffer : public std::streambuf {
public:
    // pieceSize must be at least 1, since a piece of 0 bytes looks like the end of the input.
    PiecewiseBuffer(std::string text, std::size_t pieceSize) : m_text(std::move(text)), m_pieceSize(pieceSize)
    {
        // The get area points into m_text, so the pointers are taken after the move into the
        // member, and the object must stay where it is: a short string keeps its characters inside
        // itself.
        char* begin = m_text.data();
        setg(begin, begin, begin + m_text.size());
    }

protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override
    {
        // Only bulk reads are cut into pieces; reading character by character sees the whole get
        // area. At the end in_avail() falls back to showmanyc(), which returns 0 by default, so
        // the piece is empty.
        const std::streamsize piece = std::min({count, static_cast<std::streamsize>(m_pieceSize), in_avail()});
        std::copy(gptr(), gptr() + piece, out);
        gbump(static_cast<int>(piece));
        return piece;
    }

private:
    std::string m_text;
    std::size_t m_pieceSize;
};

// The pointers do not own the faces. They let results from two kinds of container be compared by
// one function, and they hold only as long as the run that filled them.
struct Result {
    bool ok = false;
    std::vector<const Polygon*> faces;
    SceneParser::Error error;
};

// The reference: the stream reader.
struct ParserRun {
    explicit ParserRun(std::istream& input)
    {
        SceneParser parser(input, kFileName);
        result.ok = parser.parse(faces);
        // Copied out because the parser is gone when the constructor returns.
        result.error = parser.getError();
        for (const auto& face : faces) {
            result.faces.push_back(face.get());
        }
    }
    std::vector<std::unique_ptr<Polygon>> faces;
    Result result;
};

struct ReaderRun {
    explicit ReaderRun(std::istream& input)
    {
        SceneReader reader(input, kFileName);
        result.ok = reader.read(faces);
        result.error = reader.getError();
        for (std::size_t i = 0; i < faces.size(); ++i) {
            // Addresses are taken only after reading has finished, when no more faces are added.
            result.faces.push_back(&faces[i]);
        }
    }
    PolygonArena faces;
    Result result;
};

// Compares representations and not values: -0.0 and 0.0 count as different, though == calls them
// equal, and a NaN matches an identical NaN. It suits plain floats and doubles, which have no
// padding bytes.
template <typename Value>
bool sameBits(Value a, Value b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Overload resolution prefers this to the template for Triple, so only the three coordinates count
// and not the raw bytes of the whole object.
bool sameBits(const Triple& a, const Triple& b)
{
    return sameBits(a.getX(), b.getX()) && sameBits(a.getY(), b.getY()) && sameBits(a.getZ(), b.getZ());
}

bool sameFace(const Polygon& a, const Polygon& b)
{
    const Polygon::Corners& cornersA = a.getVertices();
    const Polygon::Corners& cornersB = b.getVertices();
    // The sizes are compared first because this form of std::equal assumes that the second range
    // is at least as long as the first. The lambda is there because an overloaded name cannot be
    // passed as a function argument by itself.
    if (cornersA.size() != cornersB.size() ||
        !std::equal(cornersA.begin(), cornersA.end(), cornersB.begin(),
                    [](const Triple& p, const Triple& q) { return sameBits(p, q); })) {
        return false;
    }
    const Color colorA = a.getColor();
    const Color colorB = b.getColor();
    // The derived values are compared as well as the input: equal corners alone would not show
    // that both ways of building a face compute the same normal, centroid and radius.
    return sameBits(colorA.getRed(), colorB.getRed()) && sameBits(colorA.getGreen(), colorB.getGreen()) &&
           sameBits(colorA.getBlue(), colorB.getBlue()) && sameBits(a.getNormal(), b.getNormal()) &&
           sameBits(a.getCentroid(), b.getCentroid()) &&
           sameBits(a.getBoundingSphere()->getRadius(), b.getBoundingSphere()->getRadius());
}

// The input as it can be shown in a failure message.
std::string excerpt(const std::string& text)
{
    constexpr std::size_t kShown = 300;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The expected result comes first. The ASSERTs end only this function, so callers that loop have
// to ask HasFatalFailure() themselves.
void expectSameResult(const Result& expected, const Result& actual, const std::string& text)
{
    ASSERT_EQ(actual.ok, expected.ok) << excerpt(text) << "\nreference: " << expected.error.describe()
                                      << "\nreader: " << actual.error.describe();
    if (!expected.ok) {
        // describe() includes the file name and line, so the right message on the wrong line fails
        // too.
        EXPECT_EQ(actual.error.describe(), expected.error.describe()) << excerpt(text);
    }
    // Runs for refused inputs as well: both readers must leave the same number of faces, with the
    // same contents, when they stop at an error.
    ASSERT_EQ(actual.faces.size(), expected.faces.size()) << excerpt(text);
    for (std::size_t i = 0; i < expected.faces.size(); ++i) {
        ASSERT_TRUE(sameFace(*actual.faces[i], *expected.faces[i])) << "face " << i << " of " << excerpt(text);
    }
}

// Both readers on the text from a string stream (whose size is known), and
// again from a stream without a size, handed out in small pieces.
void expectSameReading(const std::string& text, std::size_t pieceSize = 7)
{
    {
        // Reading uses a stream up, so each reader gets its own over the same text.
        std::istringstream forParser(text);
        std::istringstream forReader(text);
        const ParserRun parser(forParser);
        const ReaderRun reader(forReader);
        expectSameResult(parser.result, reader.result, text);
    }
    PiecewiseBuffer forParser(text, pieceSize);
    PiecewiseBuffer forReader(text, pieceSize);
    std::istream parserInput(&forParser);
    std::istream readerInput(&forReader);
    const ParserRun parser(parserInput);
    const ReaderRun reader(readerInput);
    expectSameResult(parser.result, reader.result, text + " (without a size, in pieces)");
}

// Binary mode and streambuf iterators keep the bytes as they are, including "\r\n" and blanks. A
// file that cannot be opened gives an empty string.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> sampleFiles()
{
    std::vector<std::string> texts;
    // The build must define this macro as the path of the source tree. A missing seeds or courses
    // directory makes directory_iterator throw, which fails the calling test.
    const fs::path root(MINIGOLF_SOURCE_DIR);
    for (const fs::directory_entry& seed : fs::directory_iterator(root / "fuzz" / "seeds" / "scene")) {
        texts.push_back(fileText(seed.path()));
    }
    for (const fs::directory_entry& course : fs::directory_iterator(root / "courses")) {
        const fs::path scene = course.path() / kFileName;
        if (fs::exists(scene)) {
            texts.push_back(fileText(scene));
        }
    }
    return texts;
}

// Numbers where the stream operators and std::from_chars part ways, or nearly.
const std::string kTrickyTokens[] = {
    // signs
    "+1", "-1", "+0", "-0", "+-1", "-+1", "++1", "--1", "+", "-", "1-", "1+",
    // points and exponents
    ".", "+.", "-.", ".5", "+.5", "-.5", "5.", "+5.", "-5.", "0.", "-0.0", "1.e5", ".e5", "e5", "E5", "1e", "1e+",
    "1e-", "1E5", "1e+5", "1e-5", "1e05", "1e+05", "1.5e2.5", "1ee5", "1e5e5", "1.2.3", "..5",
    // trailing junk, grouping, other bases
    "1.5abc", "1x", "1,5", "1_000", "0x10", "0X1p3", "0x1.8p1", "0x", "0b1", "010", "007", "-007", "0009.5",
    // words from_chars knows
    "inf", "-inf", "+inf", "INF", "Inf", "infinity", "Infinity", "-INFINITY", "infinit", "nan", "NaN", "-nan",
    "+nan", "NAN", "nan(123)", "nan()", "NAN(abc_1)", "nan(", "nan(1", "infx",
    // float range
    "3.4028235e38", "3.40282346638528859811704183484516925440e+38", "3.40282356e38", "3.4028235677973366e38",
    "3.4028235677973367e38", "3.4028236e38", "-3.4028236e38", "1e39", "-1e39", "1e999", "0e999", "0e-999",
    "1e-38", "1.1754944e-38", "1e-40", "1e-45", "1.4e-45", "1.401298464e-45", "7.006492321624085e-46",
    "7.006492321624087e-46", "7e-46", "1e-46", "-1e-46", "1e-999", "-1e-999", "1e-2147483648", "1e2147483648",
    "1e99999999999999999999", "1e-99999999999999999999", "16777217", "16777219", "0.1", "3.3", "0.6",
    "100000000000000000000000000000000000000", "1000000000000000000000000000000000000000",
    "0.0000000000000000000000000000000000000000000001", "0.000000000000000000000000000000000000000000001",
    "123456789012345678901234567890e-20", "1.00000005960464477539062", "1.00000005960464477539063",
    // int range
    "2147483647", "2147483648", "-2147483648", "-2147483649", "+2147483647", "+2147483648", "4294967296",
    "9223372036854775807", "9223372036854775808", "-9223372036854775809", "99999999999999999999", "3.0", "3.",
    "3e0", "0003", "+003", "-003",
    // bytes outside ASCII and control characters inside a token
    "\xef\xbc\x91", "1\xc2\xa0", "\x01", "1\x7f", "\xff", std::string("1\0" "2", 3),
};

// Every tricky token in every kind of place: the counts, a coordinate, an index, a colour.
TEST(SceneReader, TrickyTokensReadAsTheStreamReadsThem)
{
    // A valid scene of one triangle around the token. std::from_chars refuses a leading '+' and
    // accepts "inf" and "nan", whereas the stream takes the '+' and refuses the words, so each
    // place a number can stand needs trying.
    const std::string vertices = "0 0 0\n1 0 0\n0 0 1\n";
    const std::string face = " 2 1 0 1 0\n";
    for (const std::string& token : kTrickyTokens) {
        SCOPED_TRACE(token);
        // As a vertex count the token also decides how the rest is split up: "0003" reads the
        // whole scene, while "+1" leaves the second vertex line to be read as the face count and
        // what follows it.
        expectSameReading(token + "\n" + vertices + "1\n0" + face);
        expectSameReading("3\n" + vertices + token + "\n0" + face);
        expectSameReading("3\n" + token + " 0 0\n1 0 0\n0 0 1\n1\n0" + face);
        expectSameReading("3\n0 0 0\n1 0 0\n0 " + token + " 1\n1\n0" + face);
        expectSameReading("3\n" + vertices + "1\n" + token + face);
        expectSameReading("3\n" + vertices + "1\n0 2 1 " + token + " 1 0\n");
        // No newline follows, so here the token runs into the end of the input.
        expectSameReading("3\n" + vertices + "1\n0 2 1 0 1 " + token);
    }
}

TEST(SceneReader, SameFacesAndErrorsOnTheSeedsAndCourses)
{
    for (const std::string& text : sampleFiles()) {
        expectSameReading(text);
        // With pieces of one byte, a refill can fall between any two characters.
        expectSameReading(text, 1);
    }
}

// A file far larger than the reader's block, with a token longer than the block.
TEST(SceneReader, LargeFilesAndLongTokens)
{
    std::string text = "4\n0 0 0\n1 0 0\n1 0 1\n0 0 1\n";
    constexpr int kFaces = 60000;
    text += std::to_string(kFaces) + "\n";
    for (int i = 0; i < kFaces; ++i) {
        // The two lines take 18 and 21 bytes, so the faces come to about 1.17 MB. The piece size
        // 4093 shares no factor with the 39 bytes of a pair, so the cuts keep moving through the
        // lines.
        text += i % 2 == 0 ? "0 2 1 0.0 0.6 0.0\n" : "0 3 2 0.25 0.5 0.125\n";
    }
    expectSameReading(text, 4093);
    // A single token of 700003 bytes, which arrives in several pieces of at most 100000. Its
    // value, 1e-700001, is far below the smallest float, so the readers must agree on underflow
    // too.
    const std::string longZeros = "0." + std::string(700000, '0') + "1";
    expectSameReading("3\n" + longZeros + " 0 0\n1 0 0\n0 0 1\n1\n0 2 1 0 1 0\n", 100000);
    expectSameReading("3\n0 0 0\n1 0 0\n0 0 1\n1\n0 2 1 0 1 " + longZeros + "x", 100000);
    // Numbers about as long as the reader looks ahead for one, each way it may end.
    for (std::size_t length = 56; length <= 72; ++length) {
        // "0." and the final 1 take three bytes, so the number is exactly length bytes long: 53
        // zeros for 56.
        const std::string number = "0." + std::string(length - 3, '0') + "1";
        SCOPED_TRACE(length);
        for (const std::string& end : {"", " ", "\n", "x", "e"}) {
            // The number is tried as the last token, where an empty end means the end of the
            // input, and below as the first coordinate, where more text follows.
            expectSameReading("3\n0 0 0\n1 0 0\n0 0 1\n1\n0 2 1 0 1 " + number + end, 7);
            expectSameReading("3\n" + number + end + " 0 0\n1 0 0\n0 0 1\n1\n0 2 1 0 1 0\n", 13);
        }
    }
}

// Writes numbers the way a tool or a hand might: many formats, some wrong.
class RandomScene {
public:
    // The same seed repeats the same scenes only with the same build: the standard fixes what
    // mt19937 yields, but not how the distributions and std::shuffle use it.
    explicit RandomScene(std::uint32_t seed) : m_random(seed) {}

    std::string make()
    {
        // Usually 3 to 8 vertices; one time in 30 only 0 to 2, too few for a proper face.
        const int vertices = chance(kOddCountOneIn) ? pick(0, kCorners - 1) : pick(kCorners, kMostVertices);
        std::string text = count(vertices);
        for (int i = 0; i < vertices * 3; ++i) {
            text += separator() + number();
        }
        const int faces = pick(0, kMostFaces);
        // count() may write a tricky token instead of the value, so the announced count and the
        // data that follows can disagree.
        text += separator() + count(faces);
        std::vector<int> indices(static_cast<std::size_t>(vertices));
        for (int i = 0; i < vertices; ++i) {
            indices[static_cast<std::size_t>(i)] = i;
        }
        for (int i = 0; i < faces; ++i) {
            // Mostly three different corners, sometimes any index at all.
            std::shuffle(indices.begin(), indices.end(), m_random);
            for (std::size_t corner = 0; corner < kCorners; ++corner) {
                // The size test must come first: with fewer than three vertices indices[corner]
                // would run past the end. A free pick goes from -1 to vertices, so with 4 vertices
                // both -1 and 4 are just outside the table.
                const bool any = corner >= indices.size() || chance(kOddCountOneIn);
                text += separator() + count(any ? pick(-1, vertices) : indices[corner]);
            }
            for (int component = 0; component < 3; ++component) {
                text += separator() + number();
            }
        }
        // One scene in four has an extra number after its last face, which must not be read.
        return text + (chance(4) ? separator() + number() : "");
    }

    // One small change of the kind a damaged or hand-edited file has.
    std::string mutate(std::string text)
    {
        // An empty text has no position to pick, and the range 0 to -1 would break the
        // distribution. Cutting at position 0 can produce such a text for the next mutation.
        if (text.empty()) {
            return number();
        }
        const std::size_t at = static_cast<std::size_t>(pick(0, static_cast<int>(text.size()) - 1));
        switch (pick(0, 6)) {
        case 0:
            return text.substr(0, at);
        case 1:
            return text.erase(at, 1);
        case 2:
            return text.insert(at, 1, kAlphabet[static_cast<std::size_t>(pick(0, kAlphabetSize - 1))]);
        case 3:
            return text.insert(at, separator() + number() + separator());
        case 4:
            text[at] = kAlphabet[static_cast<std::size_t>(pick(0, kAlphabetSize - 1))];
            return text;
        case 5:
            // Put in without separators, so the token can fuse with its neighbours: "+1" inside
            // "25" gives "2+15".
            return text.insert(at, kTrickyTokens[static_cast<std::size_t>(pick(0, kTrickyCount - 1))]);
        default:
            return text.replace(at, std::min<std::size_t>(text.size() - at, 3), separator());
        }
    }

    // Both ends are included and low must not exceed high. Public so that the tests draw piece
    // sizes and mutation counts from the same seeded generator.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    static constexpr const char* kAlphabet = "0123456789+-.eExXn \n\t\r,a";
    static constexpr int kAlphabetSize = 25;
    static constexpr int kTrickyCount = static_cast<int>(std::size(kTrickyTokens));
    // Rare enough that many scenes are read to their end.
    static constexpr int kOddTokenOneIn = 100;
    // Three faces have nine indices, and (29/30)^9 is about 0.74, so roughly three such scenes in
    // four keep shuffled, distinct indices.
    static constexpr int kOddCountOneIn = 30;
    static constexpr std::size_t kCorners = Polygon::kCorners;
    static constexpr int kMostVertices = 8;
    static constexpr int kMostFaces = 6;
    static constexpr int kExtremeOneIn = 40;
    // Powers of ten from -3 to 3 give sizes from 0.001 to 1000. The extreme range, up to 1e50 and
    // down to 1e-50, passes the largest float (about 3.4e38) and the smallest (about 1.4e-45).
    static constexpr double kUsualDecades = 3.0;
    static constexpr double kExtremeDecades = 50.0;

    bool chance(int oneIn) { return pick(1, oneIn) == 1; }

    std::string separator()
    {
        // No entry is empty, so two tokens joined by a separator stay apart; "\f" and "\v" are
        // whitespace to the stream as well.
        static const char* const kSeparators[] = {" ", "\n", "\t", "  ", "\r\n", "\n\n", " \f", "\v"};
        return kSeparators[pick(0, static_cast<int>(std::size(kSeparators)) - 1)];
    }

    std::string count(int value)
    {
        if (chance(kOddTokenOneIn)) {
            return kTrickyTokens[static_cast<std::size_t>(pick(0, kTrickyCount - 1))];
        }
        // "+%d" turns -1 into "+-1", which is no number, and "%03d" gives leading zeros that must
        // not be taken for octal.
        const char* const formats[] = {"%d", "+%d", "%03d"};
        return formatted(formats[pick(0, 2)], value);
    }

    std::string number()
    {
        if (chance(kOddTokenOneIn)) {
            return kTrickyTokens[static_cast<std::size_t>(pick(0, kTrickyCount - 1))];
        }
        // Mostly course-sized numbers, some at and beyond the ends of the float range.
        const double widest = chance(kExtremeOneIn) ? kExtremeDecades : kUsualDecades;
        // The exponent is uniform, not the value, so small and large sizes come up equally often.
        const double exponent = std::uniform_real_distribution<double>(-widest, widest)(m_random);
        const double value = (chance(2) ? -1 : 1) * std::pow(10.0, exponent);
        // Short formats lose digits: "%.0f" writes 0.2 as "0" and -0.2 as "-0", which yields
        // repeated corners and signed zeros.
        const char* const formats[] = {"%g", "%.3f", "%.9g", "%.17g", "%e", "%+.2e", "%.0f", "%.1f"};
        return formatted(formats[pick(0, 7)], value);
    }

    // The format must match Value: the callers pass an int with the %d forms and a double with the
    // others. The longest text, -1e50 written with "%.3f", takes 56 characters, well within the
    // buffer.
    template <typename Value>
    std::string formatted(const char* format, Value value)
    {
        char text[512];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

    std::mt19937 m_random;
};

TEST(SceneReader, SameOnRandomScenes)
{
    RandomScene scenes(20240611);
    constexpr int kScenes = 20000;
    for (int i = 0; i < kScenes; ++i) {
        expectSameReading(scenes.make(), static_cast<std::size_t>(scenes.pick(1, 9)));
        // The ASSERT in the helper does not end this loop. Stopping here keeps one broken rule
        // from being reported thousands of times; a differing message alone is not fatal and lets
        // the loop go on.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(SceneReader, SameOnMutatedScenesAndCourses)
{
    RandomScene scenes(7);
    // directory_iterator promises no order, so the mutants made from the files can differ between
    // machines despite the fixed seed.
    std::vector<std::string> originals = sampleFiles();
    constexpr int kSmallScenes = 200;
    for (int i = 0; i < kSmallScenes; ++i) {
        originals.push_back(scenes.make());
    }
    constexpr int kMutantsEach = 40;
    constexpr int kMostMutations = 4;
    for (const std::string& original : originals) {
        for (int i = 0; i < kMutantsEach; ++i) {
            std::string text = original;
            for (int m = scenes.pick(1, kMostMutations); m > 0; --m) {
                // Mutations build on each other: one to four are applied in turn, and each new
                // mutant starts again from the original.
                text = scenes.mutate(std::move(text));
            }
            expectSameReading(text, static_cast<std::size_t>(scenes.pick(1, 4096)));
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(SceneReader, FacesSurviveInTheArenaWithStablePlaces)
{
    // The two faces use the same vertices with corners 1 and 2 swapped, so the first faces up and
    // the second down.
    std::istringstream input("3\n0 0 0\n1 0 0\n0 0 1\n2\n0 2 1 0 1 0\n0 1 2 1 0 0\n");
    PolygonArena faces;
    SceneReader reader(input, kFileName);
    ASSERT_TRUE(reader.read(faces)) << reader.getError().describe();
    ASSERT_EQ(faces.size(), 2u);
    Polygon* first = &faces[0];
    Polygon* local = first->getLocalFace();
    // Building the local frame must neither move the face in the arena nor be repeated on the
    // second request.
    EXPECT_EQ(&faces[0], first);
    EXPECT_EQ(first->getLocalFace(), local);
    EXPECT_GT(first->getNormal().getY(), 0.0f);
    EXPECT_LT(faces[1].getNormal().getY(), 0.0f);
}

} // namespace
