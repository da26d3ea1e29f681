/*
 * Turns a model file into scene text, reads that text back with the course's own scene reader and
 * surveys the resulting faces. Then it writes the scene and has the rest of the folder completed.
 * Reading the model, reading the scene back and both surveys come before the first change to the
 * disk, so a problem thrown by any of them leaves the folder as it was. The rules carry the tee
 * and cup through the run, and a cup found in the model replaces theirs when the folder has no
 * card. Warnings are gathered on the way and told by the report at the end.
 */
#include "command/ImportVerb.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "command/NumberRange.h"
#include "input/CourseInput.h"
#include "play/CourseFolder.h"
#include "play/StartSettings.h"
#include "input/CourseProblem.h"
#include "import/CourseStarter.h"
#include "import/CupFinder.h"
#include "output/JsonText.h"
#include "explore/CourseSurvey.h"
#include "layout/SceneFormat.h"
#include "output/OutputFile.h"
#include "course/PolygonArena.h"
#include "course/SceneReader.h"
#include "platform/OutputPath.h"
#include "play/CourseRules.h"
#include "platform/ExitStatus.h"

namespace {

std::string number(double value)
{
    return SceneFormat::number(value);
}

std::string place(const Triple& p)
{
    return "(" + number(p.getX()) + ", " + number(p.getY()) + ", " + number(p.getZ()) + ")";
}

// As the course check shows it: six significant digits.
std::string range(const char* axis, float low, float high)
{
    // The stream's default precision gives the six digits: 12.3456789 is written as 12.3457.
    std::ostringstream text;
    text << axis << " " << low << " to " << high;
    return text.str();
}

// The faces of a course file as the game's loader reads them, built in faces.
std::vector<Polygon*> readBack(const std::string& scene, const std::filesystem::path& file, PolygonArena& faces)
{
    // The scene is read from memory, since nothing has been written yet; the file's path is handed
    // over to go with the reader's errors.
    std::istringstream in(scene);
    SceneReader reader(in, file.string());
    if (!reader.read(faces)) {
        throw CourseProblem(reader.getError().describe());
    }
    std::vector<Polygon*> list;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // The list points into the arena, so the arena must outlive the list and everything built
        // on it. In run() the arena is declared before both surveys for that reason.
        list.push_back(&faces[i]);
    }
    return list;
}

// The survey of faces as the game plays them from the course's tee with the bundled courses' ball.
CourseSurvey surveyOf(const std::vector<Polygon*>& faces, const CourseRules& rules)
{
    return CourseSurvey(faces, rules.getResetPosition(), StartSettings::kDefaultRadius, rules);
}

CourseProblem folderProblem(const std::filesystem::path& folder, const std::error_code& error)
{
    // The reason is added only when the system gave one. A plain file standing where the folder
    // should be can leave the error code clear, and the message then ends after "course folder".
    return CourseProblem(folder.string() + ": cannot be made a course folder" +
                         (error ? ": " + error.message() : std::string()));
}

// Whether the scene can be written into the course folder, looked at before
// the model is read; a folder yet to be made (with any folders above it that
// are missing) must be one that the nearest folder there takes.
void checkCourseFolder(const std::filesystem::path& folder, const std::filesystem::path& sceneFile)
{
    // With an error code these file system calls answer false on failure instead of throwing, so a
    // folder that cannot be looked at goes on to the checks below.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        OutputFile::checkWritable(sceneFile.string());
        return;
    }
    // Something is there that is not a folder, so no folder can be made under that name.
    if (std::filesystem::exists(folder, error)) {
        throw folderProblem(folder, error);
    }
    std::filesystem::path missing = folder;
    // Climbs to the topmost folder that is missing. With only courses there, courses/new/hole
    // becomes courses/new, and the loop stops because its parent exists. A bare name such as hole
    // has no parent path and is kept as it is. A root is its own parent, which the middle test
    // catches so that the loop ends.
    while (missing.has_parent_path() && missing.parent_path() != missing &&
           !std::filesystem::exists(missing.parent_path(), error)) {
        missing = missing.parent_path();
    }
    if (const std::optional<std::string> problem = OutputPath::problem(missing.string())) {
        throw CourseProblem(folder.string() + ": cannot be made a course folder: " + *problem);
    }
}

void makeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The return value is not used: it is false for a folder that is already there, which is no
    // failure here. What counts is that no error was set and that a folder stands there
    // afterwards.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw folderProblem(folder, error);
    }
}

std::string titleOf(const std::filesystem::path& model)
{
    // The stem drops the folders and the last extension, so models/loop.glb gives LOOP and
    // loop.v2.obj gives LOOP.V2.
    std::string title = model.stem().string();
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return title;
}

} // namespace

// The options are bound to this object's members and filled in when the command line is parsed, so
// the object must still be alive then.
CLI::App* ImportVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand(
        "import", "Makes a course folder from a model made in a 3D tool: OBJ (with its MTL), glTF 2.0 (.gltf, .glb), "
                  "STL or PLY.");
    verb->add_option("MODEL", m_model, "the model file")->required();
    verb->add_option("COURSE_DIR", m_course, "the course folder; its scene.txt is replaced")->required();
    verb->add_option("--up", m_up, "the model's up axis; a z-up model is turned to y-up")
        ->check(CLI::IsMember({"y", "z"}))
        ->capture_default_str();
    verb->add_option("--scale", m_options.scale, "course units per model unit")
        ->check(NumberRange::positiveUpTo(std::numeric_limits<double>::max()))
        ->capture_default_str();
    verb->add_flag("--flip-winding", m_options.flipWinding, "reverse every face, for a model whose faces look down");
    verb->add_flag("--json", m_json, "print one JSON object");
    // Set before the option is added, because capture_default_str takes the default for the help
    // text from the member's value at that moment.
    m_assets = MINIGOLF_ASSETS_DIR;
    verb->add_option("--assets", m_assets, "the course whose bitmaps and sounds the new course links to")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    return verb;
}

int ImportVerb::run()
{
    // Anything but "z" means y-up here, which is enough because the option's check lets just "y"
    // and "z" through.
    m_options.up = m_up == "z" ? ModelImporter::Up::Z : ModelImporter::Up::Y;
    const std::filesystem::path sceneFile = m_course / CourseFolder::kSceneFile;
    // Comes before the model is read, so that a folder that cannot be written is reported without
    // waiting for the import.
    checkCourseFolder(m_course, sceneFile);
    ModelImporter importer(m_model, m_options);
    const std::string scene = importer.read();
    // Asked before the starter step below, which writes a course.txt where none is there; asked
    // later, the answer would no longer tell whether the course maker had given one.
    const bool cardGiven = CourseFolder(m_course).holds(CourseFolder::kCardFile);
    CourseRules rules = CourseInput::readRules(m_course);
    PolygonArena arena;
    const std::vector<Polygon*> faces = readBack(scene, sceneFile, arena);
    // This first survey is made with the rules as read, before a found cup can replace theirs, and
    // serves the warnings alone.
    const Found found = look(faces, surveyOf(faces, rules), rules, cardGiven);
    if (found.cup && !cardGiven) {
        // The starter course.txt takes the cup the model has.
        rules = CourseRules(*found.cup, rules.getResetPosition());
    }
    // Surveyed again because the cup may have moved: whether it is open has to be told for the cup
    // the course will have, not for the one the first survey knew.
    const CourseSurvey survey = surveyOf(faces, rules);
    // From here on the disk is changed, so steps that can refuse the model belong above this line.
    makeFolder(m_course);
    OutputFile::write(sceneFile.string(), scene);
    const std::vector<std::string> done = CourseStarter(m_course, m_assets, rules).complete(titleOf(m_model));
    report(importer, sceneFile, survey, scene, rules, found, done);
    return ExitStatus::kSuccess;
}

// Compares the model's extent and its found cup with the rules. The survey passed in must have
// been made with those same rules, since its cup place is reported beside their cup.
ImportVerb::Found ImportVerb::look(const std::vector<Polygon*>& faces, const CourseSurvey& survey,
                                   const CourseRules& rules, bool cardGiven) const
{
    Found found{CupFinder::find(faces), {}};
    const Triple low = survey.getLow();
    const Triple high = survey.getHigh();
    const float across = high.getX() - low.getX();
    const float along = high.getZ() - low.getZ();
    const float height = high.getY() - low.getY();
    // A course is far wider and longer than it is high; a z-up model read as y-up stands on its edge.
    if (m_up == "y" && height > std::min(across, along)) {
        // report() looks for this exact text to learn that the model lies on its side, so both
        // strings must be changed together.
        found.warnings.push_back("the model lies on its side: try --up z");
    }
    const Triple cup = rules.getHoleCenter();
    // Distances up to the cup's radius count as the same cup. Without a card there is nothing to
    // disagree with, as run() then takes the found cup into the rules.
    if (found.cup && cardGiven && found.cup->distance(cup) > static_cast<float>(CourseRules::kCupRadius)) {
        found.warnings.push_back("the model has a cup at " + place(*found.cup) + ", but course.txt puts it at " +
                                 place(cup));
    }
    // Asked only when the model has no cup of its own, since the rules' cup is then the one that
    // stays.
    if (!found.cup && survey.getCupPlace() != CourseSurvey::CupPlace::OnCourse) {
        found.warnings.push_back("the cup at " + place(cup) + (cardGiven ? "" : " (the default)") +
                                 " lies outside the model: put a `cup` line in course.txt");
    }
    return found;
}

void ImportVerb::report(const ModelImporter& importer, const std::filesystem::path& sceneFile,
                        const CourseSurvey& survey, const std::string& scene, const CourseRules& rules,
                        const Found& found, const std::vector<std::string>& done) const
{
    int vertices = 0;
    // The scene text begins with its vertex count. from_chars reads the leading digits and stops
    // at the first other character; if the text did not start with a number, vertices would stay
    // 0.
    std::from_chars(scene.data(), scene.data() + scene.size(), vertices);
    // Returns before any of the text below, so that standard output holds a single JSON object.
    if (m_json) {
        JsonText::print({{"model", m_model.string()},
                         {"triangles", importer.getTriangleCount()},
                         {"flattened", importer.getFlattenedCount()},
                         {"scene", sceneFile.string()},
                         {"faces", survey.getFaceCount()},
                         {"vertices", vertices},
                         {"low", JsonText::point(survey.getLow())},
                         {"high", JsonText::point(survey.getHigh())},
                         {"facesLookingDown", survey.getDownwardFaces()},
                         {"startRests", survey.isStartSupported()},
                         {"tee", JsonText::point(rules.getResetPosition())},
                         {"cup", JsonText::point(rules.getHoleCenter())},
                         {"cupFound", found.cup ? JsonText::point(*found.cup) : nlohmann::json(nullptr)},
                         {"cupOpen", survey.isCupOpen()},
                         {"warnings", found.warnings},
                         {"done", done}});
        return;
    }
    std::cout << m_model.string() << ": " << importer.getTriangleCount() << " triangles" << std::endl;
    if (importer.getFlattenedCount() > 0) {
        std::cout << "left out " << importer.getFlattenedCount() << " faces that six decimals leave without area"
                  << std::endl;
    }
    std::cout << "wrote " << sceneFile.string() << ": " << survey.getFaceCount() << " faces, " << vertices
              << " vertices; " << range("x", survey.getLow().getX(), survey.getHigh().getX()) << ", "
              << range("y", survey.getLow().getY(), survey.getHigh().getY()) << ", "
              << range("z", survey.getLow().getZ(), survey.getHigh().getZ()) << std::endl;
    // Recognises the warning by its wording, which must match the one look() adds.
    const bool onItsSide = std::find(found.warnings.begin(), found.warnings.end(),
                                     "the model lies on its side: try --up z") != found.warnings.end();
    // The hint at --flip-winding is held back when the flag was already given, and for a model on
    // its side: there the normals are turned along with the model, so the count says little about
    // the winding until --up is put right.
    std::cout << survey.getDownwardFaces() << " faces look down (normal y < 0)"
              << (survey.getDownwardFaces() > 0 && !m_options.flipWinding && !onItsSide
                      ? "; --flip-winding reverses every face"
                      : "")
              << std::endl;
    if (found.cup) {
        std::cout << "found a cup in the model at " << place(*found.cup) << std::endl;
    }
    for (const std::string& warning : found.warnings) {
        std::cout << "warning: " << warning << std::endl;
    }
    if (!survey.isStartSupported()) {
        std::cout << "no face holds the ball at the start " << place(rules.getResetPosition()) << std::endl;
    }
    if (!survey.isCupOpen()) {
        std::cout << "a face covers the cup at " << place(rules.getHoleCenter()) << std::endl;
    }
    for (const std::string& line : done) {
        std::cout << line << std::endl;
    }
}
