#include "input/CourseInput.h"

#include <fstream>

#include "input/CourseProblem.h"
#include "play/StartSettings.h"
#include "course/SceneParser.h"
#include "play/CourseCard.h"

CourseInput::CourseInput(const std::filesystem::path& course)
    : m_radius(StartSettings::kDefaultRadius)
{
    std::error_code error;
    if (!std::filesystem::exists(course, error)) {
        throw CourseProblem(course.string() + ": no such course folder or scene file");
    }
    const bool folder = std::filesystem::is_directory(course, error);
    m_sceneFile = folder ? course / kSceneFile : course;
    readScene();
    if (folder) {
        const CourseCard card = readCard(course);
        m_rules = card.getRules();
        m_par = card.getPar();
    }
    m_start = m_rules.getResetPosition();
    const std::filesystem::path settingsFile = m_sceneFile.parent_path() / kSettingsFile;
    if (folder && std::filesystem::exists(settingsFile, error)) {
        readStart(settingsFile);
    }
}

std::ifstream CourseInput::openForReading(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw CourseProblem(file.string() + ": no such file");
    }
    std::ifstream in(file);
    if (!in) {
        throw CourseProblem(file.string() + ": cannot be opened");
    }
    return in;
}

void CourseInput::readScene()
{
    std::ifstream in = openForReading(m_sceneFile);
    SceneParser parser(in, m_sceneFile.string());
    if (!parser.parse(m_faces)) {
        throw CourseProblem(parser.getError().describe());
    }
    for (const auto& face : m_faces) {
        // Built now, not on first contact: then threads can share the faces.
        face->getLocalFace();
        m_faceList.push_back(face.get());
    }
}

CourseRules CourseInput::readRules(const std::filesystem::path& folder)
{
    return readCard(folder).getRules();
}

CourseCard CourseInput::readCard(const std::filesystem::path& folder)
{
    const std::filesystem::path cardFile = folder / CourseCard::kFileName;
    std::error_code missing;
    if (!std::filesystem::exists(cardFile, missing)) {
        return CourseCard();
    }
    std::ifstream in = openForReading(cardFile);
    std::string error;
    const std::optional<CourseCard> card = CourseCard::parse(in, cardFile.string(), error);
    if (!card) {
        throw CourseProblem(error);
    }
    return *card;
}

void CourseInput::readStart(const std::filesystem::path& settingsFile)
{
    std::ifstream in = openForReading(settingsFile);
    std::string error;
    const std::optional<StartSettings> settings = StartSettings::parse(in, settingsFile.string(), error);
    if (!settings) {
        throw CourseProblem(error);
    }
    m_start = settings->getCenter();
    m_radius = settings->getRadius();
    m_startVelocity = settings->getVelocity();
}
