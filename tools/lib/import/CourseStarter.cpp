/*
 * Fills a course folder with the starter texts and the asset links it lacks, and reports one line
 * for each name it handles. The static methods only build text from the rules, while the private
 * ones check the disk, then write, link or leave alone. Because whatever is already there is kept,
 * a second run adds just what is still missing.
 */
#include "import/CourseStarter.h"

#include <system_error>
#include <utility>

#include "input/CourseProblem.h"
#include "layout/SceneFormat.h"
#include "output/OutputFile.h"
#include "play/CourseFolder.h"
#include "play/StartSettings.h"

namespace {

// The records the game reads after the ball's start and does not use; the
// bundled courses carry the same.
constexpr const char* kUnusedCorners = "corner_a 0 0.02 0\ncorner_b 0 0.02 2\ncorner_c 2 0.02 0\n";

constexpr const char* kRule = "==========================================================================\n";

constexpr const char* kControls = R"(Put the ball in the cup in as few strokes as you can.

CLUB
  4 / 6        swing the club 10 degrees around the ball
  right drag   fine aim, 1 degree for every pixel
  2 / 8        more / less power
  left drag    power, while the ball is at rest
  space        strike

CAMERA
  i / k        move forward / back
  j / l        slide left / right
  u / o        turn left / right
  w / s        tilt up / down
  a / d        swing the view around the ball
  z / c        zoom in towards the ball / out away from it
  , / .        move forward / back along the line of sight
  q            look at the ball

ATTEMPTS
  r            end this attempt, show the score and start again
  There is no quit key: close the window to stop.
)";

// Gives the three numbers with single spaces between them, the form shared by the cup and tee
// lines of the card and the ball's centre in the settings.
std::string point(const Triple& p)
{
    return SceneFormat::number(p.getX()) + " " + SceneFormat::number(p.getY()) + " " + SceneFormat::number(p.getZ());
}

bool isThere(const std::filesystem::path& file)
{
    // symlink_status looks at the link itself, not at what it leads to, so a broken link counts as
    // there. A status that cannot be read is not not_found either, so such a file is reported as
    // kept and not written over.
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
}

} // namespace

CourseStarter::CourseStarter(std::filesystem::path course, std::filesystem::path assets, const CourseRules& rules)
    : m_course(std::move(course)), m_assets(std::move(assets)), m_rules(rules)
{
}

std::string CourseStarter::courseCard(const CourseRules& rules)
{
    // The par line goes in as a remark, since no par is known yet. The tee comes from the same
    // reset position that startSettings uses for the ball's centre, so the two files agree from
    // the start.
    return std::string("# The hole centre, and where a reset puts the ball (keep input.txt's ball_centre there).\n") +
           "cup " + point(rules.getHoleCenter()) + "\ntee " + point(rules.getResetPosition()) +
           "\n# par N, once minigolf-course solve has found a way into the hole.\n";
}

std::string CourseStarter::startSettings(const CourseRules& rules)
{
    return "ball_centre " + point(rules.getResetPosition()) + "\nball_radius " +
           SceneFormat::number(StartSettings::kDefaultRadius) + "\nball_velocity 0 0 0\n" + kUnusedCorners;
}

std::string CourseStarter::userGuide(const std::string& title)
{
    // The first piece is made a string because two plain character pointers cannot be joined with
    // +.
    return std::string(kRule) + "  MINI-GOLF: " + title + "\n" + kRule + "\n" + kControls;
}

std::vector<std::string> CourseStarter::complete(const std::string& title) const
{
    // A braced list is evaluated from left to right, so the files are made, and their lines
    // reported, in this order.
    std::vector<std::string> done{writeIfMissing(CourseFolder::kCardFile, courseCard(m_rules)),
                                  writeIfMissing(CourseFolder::kSettingsFile, startSettings(m_rules)),
                                  writeIfMissing(CourseFolder::kUserGuideFile, userGuide(title))};
    // The links come after the texts: when one cannot be made and throws, the texts are already in
    // place and a later run keeps them.
    for (const char* asset : CourseFolder::kAssets) {
        done.push_back(linkIfMissing(asset));
    }
    return done;
}

std::string CourseStarter::writeIfMissing(const char* name, const std::string& text) const
{
    const std::filesystem::path file = m_course / name;
    if (isThere(file)) {
        return "kept " + file.string();
    }
    OutputFile::write(file.string(), text);
    return "wrote " + file.string();
}

std::string CourseStarter::linkIfMissing(const char* name) const
{
    const std::filesystem::path file = m_course / name;
    if (isThere(file)) {
        return "kept " + file.string();
    }
    const std::filesystem::path asset = m_assets / name;
    std::error_code error;
    // A missing asset is reported as a line and does not throw, so the other assets still get
    // their turn.
    if (!std::filesystem::exists(asset, error)) {
        return "no " + asset.string() + " to link " + file.string() + " to; give --assets DIR";
    }
    // A relative link is followed from the folder that really holds it, so links within both paths
    // are resolved before one is expressed from the other. For a course in /a/new and assets in
    // /a/old, the target is ../old/ and the name, which still holds when /a is moved as a whole.
    const std::filesystem::path target =
        std::filesystem::relative(std::filesystem::weakly_canonical(m_assets, error) / name,
                                  std::filesystem::weakly_canonical(m_course, error), error);
    if (!error) {
        std::filesystem::create_symlink(target, file, error);
    }
    // Catches a failure to work out the target as well as one to create the link, since both leave
    // their result in the same error.
    if (error) {
        throw CourseProblem(file.string() + ": cannot be linked to " + asset.string() + ": " + error.message());
    }
    return "linked " + file.string() + " to " + target.string();
}
