#include "command/ImportVerb.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "input/CourseInput.h"
#include "input/CourseProblem.h"
#include "import/CourseStarter.h"
#include "explore/CourseSurvey.h"
#include "layout/SceneFormat.h"
#include "course/SceneParser.h"
#include "play/CourseRules.h"
#include "platform/ExitStatus.h"

namespace {

const CLI::Validator kPositiveNumber(
    [](std::string& text) {
        std::istringstream in(text);
        double value = 0.0;
        const bool ok = (in >> value) && in.eof() && value > 0.0 && std::isfinite(value);
        return ok ? std::string() : "needs a positive number, not " + text;
    },
    "POSITIVE");

std::string number(double value) { return SceneFormat::number(value); }

std::string place(const Triple& p)
{
    return "(" + number(p.getX()) + ", " + number(p.getY()) + ", " + number(p.getZ()) + ")";
}

// As the course check shows it: six significant digits.
std::string range(const char* axis, float low, float high)
{
    std::ostringstream text;
    text << axis << " " << low << " to " << high;
    return text.str();
}

// The faces of a course file as the game reads them.
std::vector<std::unique_ptr<Polygon>> readBack(const std::string& scene, const std::filesystem::path& file)
{
    std::vector<std::unique_ptr<Polygon>> faces;
    std::istringstream in(scene);
    SceneParser parser(in, file.string());
    if (!parser.parse(faces)) {
        throw CourseProblem(parser.getError().describe());
    }
    return faces;
}

void makeFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw CourseProblem(folder.string() + ": cannot be made a course folder" +
                            (error ? ": " + error.message() : std::string()));
    }
}

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        throw CourseProblem(file.string() + ": cannot be written");
    }
}

std::string titleOf(const std::filesystem::path& model)
{
    std::string title = model.stem().string();
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return title;
}

}  // namespace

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
        ->check(kPositiveNumber)
        ->capture_default_str();
    verb->add_flag("--flip-winding", m_options.flipWinding, "reverse every face, for a model whose faces look down");
    m_assets = MINIGOLF_ASSETS_DIR;
    verb->add_option("--assets", m_assets, "the course whose bitmaps and sounds the new course links to")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    return verb;
}

int ImportVerb::run()
{
    m_options.up = m_up == "z" ? ModelImporter::Up::Z : ModelImporter::Up::Y;
    ModelImporter importer(m_model, m_options);
    const std::string scene = importer.read();
    const std::filesystem::path sceneFile = m_course / CourseInput::kSceneFile;
    const CourseRules rules = CourseInput::readRules(m_course);
    const CourseSurvey survey(readBack(scene, sceneFile), rules);
    makeFolder(m_course);
    writeFile(sceneFile, scene);
    report(importer, sceneFile, survey, scene, rules);
    for (const std::string& done : CourseStarter(m_course, m_assets, rules).complete(titleOf(m_model))) {
        std::cout << done << std::endl;
    }
    return ExitStatus::kSuccess;
}

void ImportVerb::report(const ModelImporter& importer, const std::filesystem::path& sceneFile,
                        const CourseSurvey& survey, const std::string& scene, const CourseRules& rules) const
{
    int vertices = 0;
    std::from_chars(scene.data(), scene.data() + scene.size(), vertices);
    std::cout << m_model.string() << ": " << importer.getTriangleCount() << " triangles" << std::endl;
    if (importer.getFlattenedCount() > 0) {
        std::cout << "left out " << importer.getFlattenedCount() << " faces that six decimals leave without area"
                  << std::endl;
    }
    std::cout << "wrote " << sceneFile.string() << ": " << survey.getFaceCount() << " faces, " << vertices
              << " vertices; " << range("x", survey.getLow().getX(), survey.getHigh().getX()) << ", "
              << range("y", survey.getLow().getY(), survey.getHigh().getY()) << ", "
              << range("z", survey.getLow().getZ(), survey.getHigh().getZ()) << std::endl;
    std::cout << survey.getDownwardFaces() << " faces look down (normal y < 0)"
              << (survey.getDownwardFaces() > 0 && !m_options.flipWinding ? "; --flip-winding reverses every face" : "")
              << std::endl;
    if (!survey.isStartSupported()) {
        std::cout << "no face holds the ball at the start " << place(rules.getResetPosition()) << std::endl;
    }
    if (!survey.isCupOpen()) {
        std::cout << "a face covers the cup at " << place(rules.getHoleCenter()) << std::endl;
    }
}
