/*
 * Checks the bundled course folders by making their contents again or working them out a second
 * way, then comparing. One plain test holds the list of courses against the folders on disk, since
 * the tests run per course cannot notice a folder that the list leaves out. The others take a
 * folder name from that list as their parameter and turn it into paths through the fixture. They
 * share no state and read their files afresh, so they can run in any order.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "layout/CourseBuilder.h"
#include "explore/CourseSurvey.h"
#include "input/CourseInput.h"
#include "assets/SoundSynth.h"
#include "assets/TexturePainter.h"
#include "texture/BitmapLoader.h"
#include "course/SceneParser.h"
#include "play/CourseRules.h"
#include "support/BundledRound.h"

namespace {

namespace fs = std::filesystem;

const char* const kGameFiles[] = {"scene.txt", "input.txt",   "userguide.txt", "ball.bmp",
                                  "club.bmp",  "falling.wav", "Complete.wav"};
// The console is 80 columns wide.
constexpr std::size_t kWidestGuideLine = 78;
constexpr int kBytesPerPixel = 3;
// Sounds and pictures are made again from their formulas, rounded once more or less.
constexpr int kChannelTolerance = 1;
// One step of a 16-bit sample read as a float is 1/32768, so a sample one step off passes and one
// two steps off does not.
constexpr float kSampleTolerance = 1.5f / 32768.0f;
// In seconds: frames divided by the sample rate must stay below it.
constexpr double kLongestSound = 2.0;
// Peaks are absolute sample values on a scale where 1.0 is full.
constexpr float kQuietestPeak = 0.5f;
constexpr float kClippingPeak = 0.99f;

const fs::path kCoursesFolder = fs::path(MINIGOLF_SOURCE_DIR) / "courses";

fs::path folderOf(const std::string& course)
{
    return kCoursesFolder / course;
}

// A file that cannot be opened gives an empty string and no error here; the callers' own checks
// then fail on the missing text.
std::string readText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every folder of courses/ that holds a course is in the round or the back nine, once.
TEST(BundledRoundList, NamesEveryCourseFolderOnce)
{
    const std::vector<std::string> listed = BundledRound::allCourses(kCoursesFolder);
    // A multiset keeps repeats: a course listed twice counts 2 against the one folder on disk,
    // which a set would hide.
    const std::multiset<std::string> named(listed.begin(), listed.end());
    std::multiset<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCoursesFolder)) {
        // The scene file is what marks a course, so loose files and other folders are passed over.
        if (fs::exists(entry.path() / "scene.txt")) {
            folders.insert(entry.path().filename().string());
        }
    }
    EXPECT_EQ(named, folders);
}

class CourseFolder : public testing::TestWithParam<std::string> {
protected:
    fs::path file(const char* name) const { return folderOf(GetParam()) / name; }
};

TEST_P(CourseFolder, HoldsEveryFileTheGameReads)
{
    for (const char* name : kGameFiles) {
        // Shared assets are links to another course's files; a link must lead to a file.
        EXPECT_TRUE(fs::is_regular_file(file(name))) << name;
        // The size is that of a link's target, not of the link.
        EXPECT_GT(fs::file_size(file(name)), 0u) << name;
    }
}

TEST_P(CourseFolder, TheSceneIsWhatItsLayoutBuilds)
{
    CourseBuilder builder;
    ASSERT_TRUE(builder.readFile(file("course.layout"))) << builder.getError().describe();
    std::ostringstream built;
    builder.write(built);
    // The texts must match character for character, so a change to either file alone fails.
    // Comparing inside EXPECT_TRUE keeps a failure from printing both scenes.
    EXPECT_TRUE(built.str() == readText(file("scene.txt"))) << "rebuild scene.txt with minigolf-course build";
}

TEST_P(CourseFolder, TheSceneLoadsWithTheStartAndTheCupPlayable)
{
    std::ifstream in(file("scene.txt"));
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, "scene.txt");
    ASSERT_TRUE(parser.parse(faces)) << parser.getError().describe();
    const CourseSurvey survey(faces, CourseInput::readRules(folderOf(GetParam())));
    EXPECT_GT(survey.getFaceCount(), 0);
    EXPECT_EQ(survey.getDownwardFaces(), 0);
    EXPECT_TRUE(survey.isStartSupported());
    EXPECT_TRUE(survey.isCupOpen());
}

// Six records of one label word and 3, 1, 3, 3, 3 and 3 numbers: the ball rests
// at the course's tee with the radius the courses are made for.
TEST_P(CourseFolder, TheStartSettingsPutTheBallAtRestAtTheStart)
{
    std::istringstream in(readText(file("input.txt")));
    const int numbersPerRecord[] = {3, 1, 3, 3, 3, 3};
    std::vector<float> numbers;
    for (int count : numbersPerRecord) {
        std::string label;
        float value = 0.0f;
        ASSERT_TRUE(in >> label);
        // Keeps the records in step: with one number too many, the surplus lands where the next
        // label belongs and is caught here. A label such as "3d" fails too, as its start reads as
        // a number.
        EXPECT_FALSE(std::istringstream(label) >> value) << "a label must be a word: " << label;
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(in >> value) << "after " << label;
            numbers.push_back(value);
        }
    }
    std::string extra;
    // No label follows the last record, so a surplus number there is caught here.
    EXPECT_FALSE(in >> extra) << extra;
    // Of the 16 numbers the first 7 are compared, exactly as floats: the tee, the radius and three
    // zeros. The other 9 need only be present and readable.
    const std::vector<float> start(numbers.begin(), numbers.begin() + 7);
    const Triple reset = CourseInput::readRules(folderOf(GetParam())).getResetPosition();
    EXPECT_EQ(start, (std::vector<float>{reset.getX(), reset.getY(), reset.getZ(), 0.05f, 0.0f, 0.0f, 0.0f}));
}

TEST_P(CourseFolder, TheGuideNamesEveryControlInLinesThatFitTheConsole)
{
    std::istringstream guide(readText(file("userguide.txt")));
    std::set<std::string> words;
    std::string line;
    while (std::getline(guide, line)) {
        EXPECT_LE(line.size(), kWidestGuideLine) << line;
        std::istringstream split(line);
        for (std::string word; split >> word;) {
            // Words are split at white space alone, so a key must stand by itself: "z," does not
            // count as "z".
            words.insert(word);
        }
    }
    for (const char* key : {",", ".", "z", "c", "a", "d",     "i", "k", "l", "j", "u",
                            "o", "w", "s", "q", "r", "space", "2", "4", "6", "8", "drag"}) {
        EXPECT_EQ(words.count(key), 1u) << key;
    }
}

// The guide's title line ends with the par that the course's card holds.
TEST_P(CourseFolder, TheGuideTellsTheParOfTheCard)
{
    const std::optional<int> cardPar = CourseInput(folderOf(GetParam())).getPar();
    ASSERT_TRUE(cardPar);
    std::istringstream guide(readText(file("userguide.txt")));
    std::string title;
    // The title is the second line; the first is read and overwritten.
    for (int line = 0; line < 2; ++line) {
        std::getline(guide, title);
    }
    const std::string par = "Par " + std::to_string(*cardPar);
    // Without this the subtraction below would wrap round for a title shorter than the par text.
    ASSERT_GE(title.size(), par.size());
    EXPECT_EQ(title.substr(title.size() - par.size()), par) << title;
}

struct Texture {
    const char* file;
    RgbImage (*paint)(int);
    int size;
};

TEST_P(CourseFolder, TheTexturesLoadAsTheGameLoadsThemAndAreWhatThePainterMakes)
{
    for (const Texture& texture : {Texture{"ball.bmp", paintBallTexture, kBallTextureSize},
                                   Texture{"club.bmp", paintClubTexture, kClubTextureSize}}) {
        SCOPED_TRACE(texture.file);
        BitmapInfoHeader header{};
        // The pixels are released with free, not delete, hence the deleter.
        const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(
            readBitmapImage(file(texture.file).c_str(), &header), &std::free);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(header.biCompression, 0u);
        ASSERT_EQ(header.biWidth, texture.size);
        ASSERT_EQ(header.biHeight, texture.size);
        // Bitmap rows are padded to a multiple of 4 bytes. At 3 bytes a pixel a width of 6 would
        // take 18 bytes and 2 of padding; a width divisible by 4 needs none, which the pixel index
        // below relies on.
        EXPECT_EQ(header.biWidth % 4, 0);
        // Stops the test before the loop could read past the pixels.
        ASSERT_EQ(header.biSizeImage, static_cast<std::uint32_t>(texture.size * texture.size * kBytesPerPixel));
        const RgbImage painted = texture.paint(texture.size);
        int differing = 0;
        for (int y = 0; y < texture.size; ++y) {
            for (int x = 0; x < texture.size; ++x) {
                const unsigned char* read = pixels.get() + (y * texture.size + x) * kBytesPerPixel;
                const RgbImage::Pixel expected = painted.getPixel(x, y);
                // A pixel counts once however many channels are off. Red is expected first,
                // although a bitmap file stores blue first.
                differing += std::abs(read[0] - expected.red) > kChannelTolerance ||
                             std::abs(read[1] - expected.green) > kChannelTolerance ||
                             std::abs(read[2] - expected.blue) > kChannelTolerance;
            }
        }
        EXPECT_EQ(differing, 0) << "remake the textures with make_textures";
    }
}

struct Sound {
    const char* file;
    std::vector<float> (*synth)(int);
};

TEST_P(CourseFolder, TheSoundsAreShortUnclippedAndWhatTheSynthMakes)
{
    for (const Sound& sound :
         {Sound{"falling.wav", synthFallingWhistle}, Sound{"Complete.wav", synthCompletionChime}}) {
        SCOPED_TRACE(sound.file);
        // libsndfile wants the format field zero before a file is opened for reading.
        SF_INFO info{};
        SNDFILE* in = sf_open(file(sound.file).c_str(), SFM_READ, &info);
        ASSERT_NE(in, nullptr) << sf_strerror(nullptr);
        std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_read_float(in, samples.data(), info.frames);
        // Closed before the next assertion, which would leave the test early and keep the file
        // open.
        sf_close(in);
        ASSERT_EQ(read, info.frames);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(info.channels, 1);
        EXPECT_LT(static_cast<double>(info.frames) / info.samplerate, kLongestSound);
        float peak = 0.0f;
        for (float sample : samples) {
            peak = std::max(peak, std::fabs(sample));
        }
        EXPECT_GT(peak, kQuietestPeak);
        EXPECT_LT(peak, kClippingPeak);

        // Made at the file's own sample rate, so that lengths and samples line up one to one.
        const std::vector<float> made = sound.synth(info.samplerate);
        ASSERT_EQ(made.size(), samples.size()) << "remake the sounds with make_sounds";
        int differing = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            differing += std::fabs(made[i] - samples[i]) > kSampleTolerance;
        }
        EXPECT_EQ(differing, 0) << "remake the sounds with make_sounds";
    }
}

// The folder name becomes part of the test's name, so it must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BundledCourses, CourseFolder, testing::ValuesIn(BundledRound::allCourses(kCoursesFolder)),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
