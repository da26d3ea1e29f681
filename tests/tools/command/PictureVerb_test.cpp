/*
 * Runs the picture verb of the course binary on small courses and judges what it draws: pixels for
 * PNG, text for SVG, and the fields of the --json report. Where a mark belongs comes from a
 * TopView that the test builds from the same course folder and size, so a point of the course maps
 * to the pixel to look at. A test writes its scene, runs the verb, and asserts the exit status
 * before it opens the picture. The solver and findings tests also run solve or check on the same
 * folder and hold the picture's report to that answer.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "input/CourseInput.h"
#include "picture/CoursePicture.h"
#include "picture/TopView.h"
#include "play/CourseRules.h"
#include "support/ChildProcess.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"
#include "support/Rgb.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses: 1 is for a course or an output path that cannot be used, 2 for arguments that are
// refused before any course matters.
constexpr int kDrawn = 0;
constexpr int kProblem = 1;
constexpr int kWrongArguments = 2;
// Lines are smoothed over the pixels they touch: a mark is looked for this
// many pixels around where it belongs.
constexpr int kReach = 2;

// The limits leave room for smoothing but not for much of it: 255,0,0 passes, while an even blend
// of red and white, about 255,128,128, fails on green and blue.
bool isRed(const Rgb& c)
{
    return c[0] >= 200 && c[1] <= 80 && c[2] <= 80;
}
// All three channels must be high, so yellow, whose blue is low, does not count as white.
bool isWhite(const Rgb& c)
{
    return c[0] >= 240 && c[1] >= 240 && c[2] >= 240;
}
bool isBlack(const Rgb& c)
{
    return c[0] <= 15 && c[1] <= 15 && c[2] <= 15;
}
// The green channel need only reach 80, so a dark shade passes; the low limit on red keeps out
// white and yellow, which are bright in green too.
bool isGreen(const Rgb& c)
{
    return c[1] >= 80 && c[0] <= 40 && c[2] <= 40;
}
// The first stroke's path is yellow.
bool isYellow(const Rgb& c)
{
    return c[0] >= 200 && c[1] >= 180 && c[2] <= 80;
}

// A PNG read back with cairo.
class Png {
public:
    // For a file it cannot read, cairo returns a surface in an error state and not a null pointer,
    // so the destructor needs no special case and readable() can ask for the status.
    explicit Png(const fs::path& file) : m_surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(m_surface); }
    // The destructor gives up the one reference held here; a copy would give up the same reference
    // a second time.
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool readable() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // The caller keeps x and y inside the image, as near() does by clamping; nothing is checked
    // here.
    Rgb at(int x, int y) const
    {
        // The stride counts bytes and may be more than four times the width, so the row is found
        // in bytes and x then steps in whole pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        // Cairo keeps a pixel as one 32-bit word in the machine's byte order, so shifting the word
        // works on either byte order: 0x00FF8010 gives red 255, green 128, blue 16.
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
        return Rgb{static_cast<unsigned char>((pixel >> 16) & 0xFF), static_cast<unsigned char>((pixel >> 8) & 0xFF),
                   static_cast<unsigned char>(pixel & 0xFF)};
    }

    // Whether a pixel within kReach of point passes the test.
    bool near(const PicturePoint& point, const std::function<bool(const Rgb&)>& test) const
    {
        // Rounded down to the pixel that holds the point: x = 10.7 lies in pixel 10, and columns 8
        // to 12 are searched.
        const int cx = static_cast<int>(std::floor(point.x));
        const int cy = static_cast<int>(std::floor(point.y));
        // Clamped to the image. Near a border a part of the square remains; for a point well
        // outside, such as cy = -5, the rows would run from 0 to -3, so the loop is empty and the
        // answer is false.
        for (int y = std::max(0, cy - kReach); y <= std::min(height() - 1, cy + kReach); ++y) {
            for (int x = std::max(0, cx - kReach); x <= std::min(width() - 1, cx + kReach); ++x) {
                if (test(at(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    cairo_surface_t* m_surface;
};

// Puts the binary and the verb in front, so a test lists just what a course maker would type after
// picture.
CommandRun picture(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{MINIGOLF_COURSE_BINARY, "picture"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return CommandRun::of(all);
}

// A 4 x 4 green (faces 0 and 1) with a wall across it at z = 3 listed the wrong
// way round, looking away from the start (faces 2 and 3), and a square above
// the green beside the start that looks down (faces 4 and 5). Stroke 270:1.00
// rolls straight along +z through the wall, low, where face 3 lies, and off
// the green's far edge.
class WallCourse : public testing::Test {
protected:
    // Faces are numbered in the order the pieces are added, two to a piece, and the face numbers
    // expected below rest on that order. Only scene.txt is written, so the start and the cup are
    // looked for at the defaults of CourseRules.
    WallCourse()
    {
        m_dir.write(
            "scene.txt",
            TestCourse().green(0, 0, 4, 4, 0.02f).wall(4, 3, 0, 3, 0.3f).ceiling(2.5f, 0.5f, 3.5f, 1.5f, 0.5f).text());
    }

    std::string course() const { return m_dir.path().string(); }
    std::string out(const std::string& name) const { return (m_dir.path() / name).string(); }
    // The size must be the one the picture was drawn with, either the --size given or
    // CoursePicture::kDefaultSize; with another, every point would map to the wrong pixel.
    TopView view(int size) const
    {
        const CourseInput input(m_dir.path());
        return TopView(input.getFaces(), input.getStart(), input.getRules().getHoleCenter(), size);
    }

    // Holds the scene and the pictures drawn from it. GoogleTest builds a new fixture for each
    // test, so no picture is left over from another one.
    TempDir m_dir;
};

TEST_F(WallCourse, DrawsAtTheSizeAskedWithTheStartAndTheCupWhereTheyBelong)
{
    const CommandRun run = picture({course(), out("course.png"), "--size", "300"});
    ASSERT_EQ(run.status, kDrawn) << run.errors;
    const Png png(out("course.png"));
    ASSERT_TRUE(png.readable());
    const TopView expected = view(300);
    EXPECT_EQ(png.width(), expected.getWidth());
    EXPECT_EQ(png.height(), expected.getHeight());
    // The size asked for is that of the longer side; the shorter one follows from the view.
    EXPECT_EQ(std::max(png.width(), png.height()), 300);
    EXPECT_TRUE(png.near(expected.toPicture(CourseRules::kDefaultResetPosition), isWhite));
    EXPECT_TRUE(png.near(expected.toPicture(CourseRules::kDefaultHoleCenter), isBlack));
    // The green between them, away from every mark and outline.
    EXPECT_TRUE(png.near(expected.toPicture(Triple(1.0f, 0.02f, 2.0f)), isGreen));
    // Shows that the white found at the start is a mark: a picture left blank and white would pass
    // that check but fail here.
    EXPECT_FALSE(png.near(expected.toPicture(Triple(1.0f, 0.02f, 2.0f)), isWhite));
}

TEST_F(WallCourse, OutlinesInRedTheWallPassedFromBehindAndTheFaceThatLooksDown)
{
    const CommandRun run = picture({course(), out("stroke.png"), "--strokes", "270:1", "--json"});
    ASSERT_EQ(run.status, kDrawn) << run.errors;
    const nlohmann::json report = nlohmann::json::parse(run.output);
    // The ball rolls low, so of the wall's two triangles it meets just face 3. The red faces are
    // then that one together with 4 and 5, which look down whether or not a stroke is played.
    EXPECT_EQ(report.at("passedFromBehind"), nlohmann::json({3}));
    EXPECT_EQ(report.at("redFaces"), nlohmann::json({3, 4, 5}));
    EXPECT_EQ(report.at("strokes").at(0).at("ending"), "fell");

    const TopView expected = view(CoursePicture::kDefaultSize);
    const Png png(out("stroke.png"));
    ASSERT_TRUE(png.readable());
    // Seen from above the upright wall is a line at z = 3. The point at x = 3 lies on it, well
    // away from the stroke, which runs along x = 1.
    EXPECT_TRUE(png.near(expected.toPicture(Triple(3.0f, 0.02f, 3.0f)), isRed)) << "the wall";
    // The middle of the square's edge at x = 2.5, where its outline runs from z = 0.5 to z = 1.5.
    EXPECT_TRUE(png.near(expected.toPicture(Triple(2.5f, 0.5f, 1.0f)), isRed)) << "the face that looks down";
    // Seen from above, a face that looks down shows its back: not filled.
    EXPECT_TRUE(png.near(expected.toPicture(Triple(3.0f, 0.5f, 1.0f)), isGreen)) << "under that face";
    EXPECT_TRUE(png.near(expected.toPicture(Triple(1.0f, 0.07f, 2.0f)), isYellow)) << "the stroke's path";

    // Without the stroke, nothing shows that the wall is passed from behind.
    ASSERT_EQ(picture({course(), out("plain.png")}).status, kDrawn);
    // The same points are probed as before, so the stroke is the one difference between the two
    // pictures.
    const Png plain(out("plain.png"));
    EXPECT_FALSE(plain.near(expected.toPicture(Triple(3.0f, 0.02f, 3.0f)), isRed)) << "the wall";
    EXPECT_TRUE(plain.near(expected.toPicture(Triple(2.5f, 0.5f, 1.0f)), isRed)) << "the face that looks down";
}

TEST_F(WallCourse, WritesSvgWhenTheNameSaysSo)
{
    const CommandRun run = picture({course(), out("course.svg"), "--strokes", "270:1"});
    ASSERT_EQ(run.status, kDrawn) << run.errors;
    const std::string svg = readFile(out("course.svg"));
    const TopView expected = view(CoursePicture::kDefaultSize);
    // Searching backwards from position 0 can match at the very start and nowhere else.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    const std::string size = "width=\"" + std::to_string(expected.getWidth()) + "pt\" height=\"" +
                             std::to_string(expected.getHeight()) + "pt\"";
    EXPECT_NE(svg.find("<svg "), std::string::npos);
    EXPECT_NE(svg.find(size), std::string::npos) << svg.substr(0, 300);
    // Newlines at the end are skipped: the last other character is the closing bracket, and the
    // six characters that end with it must be the closing tag.
    EXPECT_EQ(svg.substr(svg.find_last_not_of("\n") - 5, 6), "</svg>");
    // A path or more for each of the six faces, the stroke and the marks, and red among their colours.
    std::size_t paths = 0;
    // Each search starts one past the last hit, so a path is counted once.
    for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
        ++paths;
    }
    // Six faces, one stroke and two marks, the start and the cup, make nine.
    EXPECT_GE(paths, 9u);
    EXPECT_NE(svg.find("stroke:rgb(100%,0%,0%)"), std::string::npos);
}

// --solve draws the fair par's strokes, --fewest the fewest strokes, as solve finds them.
TEST(PictureVerb, DrawsTheSolversStrokes)
{
    const TempDir dir;
    dir.write("scene.txt", PuttingGreen::scene());
    // Solved once: the one answer holds both lists, and each option's picture is compared with its
    // own.
    const CommandRun solved = CommandRun::of({MINIGOLF_COURSE_BINARY, "solve", dir.path().string(), "--json"});
    ASSERT_EQ(solved.status, 0) << solved.errors;
    for (const auto& [option, list] : {std::pair<const char*, const char*>{"--solve", "fairStrokes"},
                                       std::pair<const char*, const char*>{"--fewest", "strokes"}}) {
        const std::string out = (dir.path() / "solved.png").string();
        const CommandRun drawn = picture({dir.path().string(), out, option, "--json"});
        ASSERT_EQ(drawn.status, kDrawn) << drawn.errors;
        const nlohmann::json strokes = nlohmann::json::parse(drawn.output).at("strokes");
        const nlohmann::json expected = nlohmann::json::parse(solved.output).at(list);
        ASSERT_EQ(strokes.size(), expected.size()) << option;
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            // Angle and power are compared as JSON numbers, without a tolerance, so both verbs
            // must report the same values.
            EXPECT_EQ(strokes[i].at("angle"), expected[i].at("angle")) << option;
            EXPECT_EQ(strokes[i].at("power"), expected[i].at("power")) << option;
        }
        EXPECT_EQ(strokes.back().at("ending"), "holed");
        EXPECT_TRUE(Png(out).readable());
    }
}

// A 3 x 3 green of two faces without rails: check finds balls resting in the
// air past its edges; the picture rings each place and outlines the face that holds it.
TEST(PictureVerb, MarksWhatCheckFinds)
{
    const TempDir dir;
    dir.write("scene.txt", TestCourse().green(0, 0, 3, 3).text());
    const std::string out = (dir.path() / "findings.png").string();
    const CommandRun drawn = picture({dir.path().string(), out, "--findings", "--json"});
    ASSERT_EQ(drawn.status, kDrawn) << drawn.errors;
    const nlohmann::json report = nlohmann::json::parse(drawn.output);
    const CommandRun checked = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string(), "--json"});
    const nlohmann::json found = nlohmann::json::parse(checked.output);
    // With an empty list the loop below would pass without having tested anything.
    ASSERT_FALSE(found.at("restsInAir").empty()) << checked.output;
    EXPECT_EQ(report.at("findingSpots").size(), found.at("problems").get<std::size_t>());
    const CourseInput input(dir.path());
    const TopView expected(input.getFaces(), input.getStart(), input.getRules().getHoleCenter(),
                           CoursePicture::kDefaultSize);
    const Png png(out);
    ASSERT_TRUE(png.readable());
    const std::set<int> red = report.at("redFaces").get<std::set<int>>();
    for (const nlohmann::json& rest : found.at("restsInAir")) {
        // The place must match in all three numbers and appear once; a place reported twice fails
        // as well.
        EXPECT_EQ(std::count(report.at("findingSpots").begin(), report.at("findingSpots").end(), rest.at("where")), 1)
            << rest;
        EXPECT_EQ(red.count(rest.at("face").get<int>()), 1u) << rest;
        const Triple where(rest.at("where")[0].get<float>(), rest.at("where")[1].get<float>(),
                           rest.at("where")[2].get<float>());
        // The ring is probed on its +x side, 0.25 from its centre in course units, give or take
        // kReach pixels.
        EXPECT_TRUE(png.near(expected.toPicture(where + Triple(0.25f, 0.0f, 0.0f)), isRed)) << "the ring: " << rest;
    }

    // The same course without --findings: spots and red faces must both be gone, so they came from
    // the option.
    const CommandRun plain = picture({dir.path().string(), out, "--json"});
    ASSERT_EQ(plain.status, kDrawn) << plain.errors;
    EXPECT_TRUE(nlohmann::json::parse(plain.output).at("findingSpots").empty());
    EXPECT_TRUE(nlohmann::json::parse(plain.output).at("redFaces").empty());
}

TEST_F(WallCourse, BadInputIsRefusedWithAClearMessage)
{
    // The first line says 3 but two rows follow.
    m_dir.write("broken.txt", "3\n0 0 0\n1 0 0\n");
    const std::string broken = out("broken.txt");
    const std::string missing = out("missing");
    const std::string unwritable = out("no such folder/course.png");
    // Arguments after the verb, the exit status, and text that the errors must contain. Where the
    // text ends in a newline the message must end there too; for the broken scene it is enough
    // that the file is named.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    } cases[] = {
        {{missing, out("a.png")}, kProblem, missing + ": no such course folder or scene file\n"},
        {{broken, out("a.png")}, kProblem, broken + ":"},
        {{course(), unwritable}, kProblem, unwritable + ": its folder does not exist\n"},
        {{course(), m_dir.path().string()}, kProblem, m_dir.path().string() + ": is a directory\n"},
        {{course()}, kWrongArguments, "OUT is required"},
        {{course(), out("a.png"), "--strokes", "270:x"}, kWrongArguments, "\"270:x\" is not a stroke"},
        {{course(), out("a.png"), "--size", "10"}, kWrongArguments, "--size"},
        {{course(), out("a.png"), "--solve", "--strokes", "270:1"}, kWrongArguments, "excludes"},
        {{course(), out("a.png"), "--solve", "--fewest"}, kWrongArguments, "excludes"},
        {{course(), out("a.png"), "--bogus"}, kWrongArguments, "--bogus"},
    };
    for (const auto& c : cases) {
        const CommandRun run = picture(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // A problem with the course or the output path is told in a single line; refused arguments
        // may take more.
        if (c.status == kProblem) {
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        }
        // Looked at after every case, so a refused run that still left a picture fails at once.
        EXPECT_FALSE(fs::exists(out("a.png")));
    }
}

} // namespace
