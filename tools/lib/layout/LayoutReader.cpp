/*
 * Turns layout text into checked LayoutPiece values. Words are gathered line by line, the first
 * word of a line picks the reader for the rest, and that reader takes its words in turn from a
 * LineWords and fills a shape, or gives a reason that read stores in the error with the line
 * number. Colours are kept by name between lines, so a colour must be defined on an earlier line
 * than the pieces that use it. Overlapping greens are looked for last, since that needs the whole
 * list of pieces.
 */
#include "layout/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "layout/SceneFormat.h"

namespace {

constexpr char kComment = '#';
// Bounds that keep a layout from asking for endless work.
constexpr double kLargestNumber = 10000.0;
// Also the place of the second colour's first component in a pair.
constexpr std::size_t kColourComponents = 3;
constexpr std::size_t kColourPairComponents = 6;
// Greens nearer in height than a ball's width that overlap by more than this
// (world units) are refused.
constexpr double kOverlapHeight = 0.1;
// The overlap must be larger than this in both x and z, so greens that merely share an edge pass,
// even when rounding makes them cross by a hair.
constexpr double kOverlapTolerance = 1e-6;

// Keeps why a line is refused, for its error.
bool refuse(std::string& problem, std::string why)
{
    problem = std::move(why);
    // The constant false lets a caller store its reason and fail in a single return statement.
    return false;
}

} // namespace

// The words of one line after its first, taken in turn.
class LayoutReader::LineWords {
public:
    // Both arguments are held by reference and must outlive this object.
    LineWords(const std::vector<std::string>& words, NumberReader& numbers) : m_words(words), m_numbers(numbers) {}

    bool atEnd() const { return m_next == m_words.size(); }

    // Takes the next word when it is the keyword.
    bool keyword(const char* expected)
    {
        if (atEnd() || m_words[m_next] != expected) {
            return false;
        }
        ++m_next;
        return true;
    }

    // The next word, or an empty one at the end of the line.
    std::string word() { return atEnd() ? std::string() : m_words[m_next++]; }

    // The next word as a finite number; false, leaving the word to read, when it is none.
    bool number(double& value)
    {
        // The position moves only on success, so a caller can take numbers until one fails and
        // then try the same word as a keyword, as readWall does with "backed".
        if (atEnd() || !m_numbers.read(m_words[m_next], value) || !std::isfinite(value)) {
            return false;
        }
        ++m_next;
        return true;
    }

    // The next words as finite numbers; false, leaving all of them to read, when one is none.
    template <std::size_t N>
    bool numbers(double (&values)[N])
    {
        const std::size_t first = m_next;
        // all_of stops at the first failure, when some words may already be taken; the position is
        // then put back. The values read up to there stay overwritten.
        if (std::all_of(values, values + N, [this](double& value) { return number(value); })) {
            return true;
        }
        m_next = first;
        return false;
    }

    bool point(LayoutPoint& point)
    {
        // Read into a local array first, so the caller's point is unchanged on failure.
        double values[3];
        if (!numbers(values)) {
            return false;
        }
        point = {values[0], values[1], values[2]};
        return true;
    }

    // Unlike numbers, this does not give back the points taken before the one that failed; its
    // callers refuse the line then.
    template <std::size_t N>
    bool points(LayoutPoint (&points)[N])
    {
        return std::all_of(points, points + N, [this](LayoutPoint& p) { return point(p); });
    }

private:
    const std::vector<std::string>& m_words;
    NumberReader& m_numbers;
    std::size_t m_next = 0;
};

LayoutReader::LayoutReader(std::istream& layout, std::string fileName)
    : m_words(layout, kComment), m_error{std::move(fileName), FileError::kNoLine, std::string()}
{
}

bool LayoutReader::read(std::vector<LayoutPiece>& pieces)
{
    std::vector<std::string> words;
    // The reader runs one word ahead: the inner loop learns that a line is over only by reaching a
    // word of the next one, and that word opens the next round. Lines without words make no round,
    // so readLine gets at least one word.
    bool more = m_words.next();
    while (more) {
        const int line = m_words.getWordLine();
        words.clear();
        for (; more && m_words.getWordLine() == line; more = m_words.next()) {
            words.push_back(m_words.getWord());
        }
        std::string problem;
        if (!readLine(words, line, pieces, problem)) {
            m_error.line = line;
            m_error.message = problem;
            return false;
        }
    }
    // Asked only after the loop, which ends whenever next returns false and does not itself tell a
    // failed read from the end of the text.
    if (m_words.getReadFailure()) {
        m_error = FileError::unreadable(m_error.fileName, m_words.getLine(), *m_words.getReadFailure());
        return false;
    }
    // Looks at the whole vector, including pieces the caller had in it before this read.
    return refuseOverlaps(pieces);
}

// Two greens that overlap nearly level with each other give a ball two floors
// where it meets whichever comes first: told at the later one's line.
bool LayoutReader::refuseOverlaps(const std::vector<LayoutPiece>& pieces)
{
    for (std::size_t later = 0; later < pieces.size(); ++later) {
        const auto* green = std::get_if<LayoutPiece::Green>(&pieces[later].shape);
        // The test of green skips the inner loop for pieces of other kinds; each pair of greens is
        // compared once, the later against the earlier.
        for (std::size_t earlier = 0; green && earlier < later; ++earlier) {
            const auto* other = std::get_if<LayoutPiece::Green>(&pieces[earlier].shape);
            if (!other || !(std::fabs(green->y - other->y) < kOverlapHeight)) {
                continue;
            }
            // The shared rectangle, from the larger of the lower bounds to the smaller of the
            // upper ones. Greens spanning x 0 to 4 and x 3 to 6 share 3 to 4, a width of 1; if the
            // second began at 4 the width would be 0 and they would pass.
            const double x0 = std::max(green->x0, other->x0);
            const double x1 = std::min(green->x1, other->x1);
            const double z0 = std::max(green->z0, other->z0);
            const double z1 = std::min(green->z1, other->z1);
            if (x1 - x0 > kOverlapTolerance && z1 - z0 > kOverlapTolerance) {
                std::ostringstream why;
                why << "this green overlaps the green of line " << pieces[earlier].line << " (x " << x0 << " to " << x1
                    << ", z " << z0 << " to " << z1
                    << "): a ball there meets two floors; end one green at the other's edge";
                m_error.line = pieces[later].line;
                m_error.message = why.str();
                return false;
            }
        }
    }
    return true;
}

// Reads one line as a colour or a piece. A piece is appended only once its whole line has been
// accepted, so a refused line adds nothing to pieces.
bool LayoutReader::readLine(const std::vector<std::string>& words, int line, std::vector<LayoutPiece>& pieces,
                            std::string& problem)
{
    // Applies to the words of the line before their meaning is known, so a colour named "20000" is
    // refused too.
    if (std::any_of(words.begin(), words.end(), [this](const std::string& word) { return isOutOfBounds(word); })) {
        return refuse(problem, "numbers must lie between -10000 and 10000");
    }
    // Must be set before the readers run, because readPaint records it as the line that used a
    // colour.
    m_line = line;
    LineWords rest(words, m_numbers);
    const std::string kind = rest.word();
    const bool isColour = kind == "colour";
    LayoutPiece piece{LayoutPiece::Shape(), line};
    if (!(isColour ? readColour(rest, problem) : readShape(kind, rest, piece.shape, problem))) {
        return false;
    }
    // Catches words a reader left untaken, such as a seventh number after a green or a misspelt
    // "bevel".
    if (!rest.atEnd()) {
        return refuse(problem, "unexpected text after the " + kind);
    }
    if (!isColour) {
        pieces.push_back(std::move(piece));
    }
    return true;
}

// Whether a word is a number out of bounds (or no number at all, like "nan" or
// "inf", that the stream would still read).
bool LayoutReader::isOutOfBounds(const std::string& word)
{
    double value = 0.0;
    // Written as a negated comparison because comparing NaN gives false, which makes it count as
    // out of bounds. Exactly 10000 is accepted.
    return m_numbers.read(word, value) && !(std::fabs(value) <= kLargestNumber);
}

// Hands the words to the reader for this kind. The readers assign shape as their last step, after
// their checks have passed.
bool LayoutReader::readShape(const std::string& kind, LineWords& words, LayoutPiece::Shape& shape, std::string& problem)
{
    if (kind == "green") {
        return readGreen(words, shape, problem);
    }
    if (kind == "patch") {
        return readPatch(words, shape, problem);
    }
    if (kind == "triangle") {
        return readTriangle(words, shape, problem);
    }
    if (kind == "wall") {
        return readWall(words, shape, problem);
    }
    if (kind == "cup") {
        return readCup(words, shape, problem);
    }
    return refuse(problem, "unknown piece \"" + kind + "\"");
}

bool LayoutReader::readColour(LineWords& words, std::string& problem)
{
    const std::string name = words.word();
    std::vector<double> components;
    // Takes numbers until the end of the line or the first word that is none; the atEnd test below
    // tells the two apart.
    for (double component = 0.0; words.number(component);) {
        components.push_back(component);
    }
    if (name.empty() || !words.atEnd() ||
        (components.size() != kColourComponents && components.size() != kColourPairComponents)) {
        return refuse(problem, "a colour needs a name and three components, or six for a pair");
    }
    for (double value : components) {
        if (!(value >= 0.0 && value <= 1.0)) {
            return refuse(problem, "colour components go from 0 to 1");
        }
    }
    // Only a colour that some piece has used is locked. One defined twice before its first use
    // simply takes the later definition.
    const auto used = m_firstUse.find(name);
    if (used != m_firstUse.end()) {
        return refuse(problem, "the colour \"" + name + "\" is defined again after line " +
                                   std::to_string(used->second) +
                                   " used it: give the new colour a name of its own, or define each colour once, "
                                   "before the pieces");
    }
    // With six components the second colour starts at index 3; with three it starts at 0, so both
    // halves of the paint are the same colour and later code needs no case for a single one.
    const std::size_t second = components.size() == kColourPairComponents ? kColourComponents : 0;
    m_paints[name] = {SceneFormat::numbers(components[0], components[1], components[2]),
                      SceneFormat::numbers(components[second], components[second + 1], components[second + 2])};
    return true;
}

bool LayoutReader::readPaint(LineWords& words, LayoutPiece::Paint& paint, std::string& problem)
{
    const std::string name = words.word();
    const auto found = m_paints.find(name);
    // A missing name arrives here as an empty word and is refused as well, since readColour
    // accepts no empty name.
    if (found == m_paints.end()) {
        return refuse(problem, "no colour named \"" + name + "\"");
    }
    paint = found->second;
    // emplace leaves an existing entry alone, so the line of the first use is kept.
    m_firstUse.emplace(name, m_line);
    return true;
}

bool LayoutReader::readGreen(LineWords& words, LayoutPiece::Shape& shape, std::string& problem)
{
    LayoutPiece::Paint paint;
    double values[6];
    if (!readPaint(words, paint, problem)) {
        return false;
    }
    if (!words.numbers(values)) {
        return refuse(problem, "a green needs x0 z0 x1 z1 y cell");
    }
    // Any two opposite corners will do: x0 z0 x1 z1 given as 4 2 0 0 become x 0 to 4 and z 0 to 2.
    // The optional keyword is tried last, once the six numbers are taken.
    const LayoutPiece::Green green{paint,
                                   std::min(values[0], values[2]),
                                   std::min(values[1], values[3]),
                                   std::max(values[0], values[2]),
                                   std::max(values[1], values[3]),
                                   values[4],
                                   values[5],
                                   words.keyword("bevel")};
    // After the ordering above, equal bounds are the only way left to have no area.
    if (green.x0 == green.x1 || green.z0 == green.z1) {
        return refuse(problem, "a green needs an area");
    }
    if (!(green.cell > 0.0)) {
        return refuse(problem, "the cell size must be positive");
    }
    shape = green;
    return true;
}

bool LayoutReader::readPatch(LineWords& words, LayoutPiece::Shape& shape, std::string& problem)
{
    LayoutPiece::Patch patch{};
    if (!readPaint(words, patch.paint, problem)) {
        return false;
    }
    if (!words.number(patch.cell) || !(patch.cell > 0.0)) {
        return refuse(problem, "a patch needs a positive cell size");
    }
    if (!words.points(patch.corners)) {
        return refuse(problem, "a patch needs four corners x y z");
    }
    // The y of the normal is twice the signed area of three corners seen from above, so zero means
    // they stand in one line there. Corners at (x, z) 0 0, 0 2 and 2 2 give 4. The indices wrap,
    // so the last round checks corners 3, 0 and 1. Either sign passes: the corners may go round in
    // either direction.
    for (int i = 0; i < 4; ++i) {
        if (normalOf(patch.corners[i], patch.corners[(i + 1) % 4], patch.corners[(i + 2) % 4]).y == 0.0) {
            return refuse(problem, "a patch must not stand upright or fold; use a wall");
        }
    }
    shape = patch;
    return true;
}

bool LayoutReader::readTriangle(LineWords& words, LayoutPiece::Shape& shape, std::string& problem)
{
    LayoutPiece::Triangle triangle{};
    if (!readPaint(words, triangle.paint, problem)) {
        return false;
    }
    if (!words.points(triangle.corners)) {
        return refuse(problem, "a triangle needs three corners x y z");
    }
    // Zero when the three corners stand in one line seen from above, which covers both upright and
    // degenerate triangles.
    if (normalOf(triangle.corners[0], triangle.corners[1], triangle.corners[2]).y == 0.0) {
        return refuse(problem, "a triangle must not stand upright or have no area; use a wall");
    }
    shape = triangle;
    return true;
}

bool LayoutReader::readWall(LineWords& words, LayoutPiece::Shape& shape, std::string& problem)
{
    LayoutPiece::Wall wall{};
    double size[2];
    if (!readPaint(words, wall.paint, problem)) {
        return false;
    }
    // The sizes are compared only after numbers has filled them. A thickness of 0 is allowed, a
    // height of 0 is not.
    if (!words.numbers(size) || !(size[0] > 0.0) || !(size[1] >= 0.0)) {
        return refuse(problem, "a wall needs a positive height and a thickness of 0 or more");
    }
    wall.height = size[0];
    wall.thickness = size[1];
    // Takes coordinates three at a time. A last point that is incomplete is given back, so seven
    // numbers make two points and leave a word that the atEnd test refuses.
    for (LayoutPoint point{}; words.point(point);) {
        wall.points.push_back(point);
    }
    wall.backed = words.keyword("backed");
    if (!words.atEnd() || wall.points.size() < 2) {
        return refuse(problem, "a wall needs two or more points x y z");
    }
    // Only neighbours are compared, so the last point may equal the first and close the wall.
    // Height does not count: each stretch needs a length seen from above, by which OpenEdges
    // divides.
    for (std::size_t i = 0; i + 1 < wall.points.size(); ++i) {
        if (samePlace(wall.points[i], wall.points[i + 1])) {
            return refuse(problem, "two wall points in a row stand at the same place");
        }
    }
    shape = wall;
    return true;
}

bool LayoutReader::readCup(LineWords& words, LayoutPiece::Shape& shape, std::string& problem)
{
    LayoutPiece::Cup cup{};
    double values[6];
    if (!readPaint(words, cup.paint, problem) || !readPaint(words, cup.pitPaint, problem)) {
        return false;
    }
    if (!words.numbers(values)) {
        return refuse(problem, "a cup needs x z y tile radius floor");
    }
    cup.x = values[0];
    cup.z = values[1];
    cup.y = values[2];
    cup.tile = values[3];
    cup.radius = values[4];
    cup.floor = values[5];
    // Together these also force tile to be positive. A radius of 0.5 in a tile of 1 is refused,
    // since the opening must stay clear of the tile's edge.
    if (!(cup.radius > 0.0) || !(cup.radius < cup.tile / 2.0) || !(cup.floor < cup.y)) {
        return refuse(problem, "a cup needs 0 < radius < tile / 2 and its floor below the green");
    }
    shape = cup;
    return true;
}
