/*
 * Loads the scene first, then, for a folder, the card with its rules and par, and last the start
 * settings. Each later step overrides defaults set before it, and a reader's failure becomes a
 * CourseProblem thrown out of the constructor.
 */
#include "input/CourseInput.h"

#include "input/CourseProblem.h"
#include "play/CourseFolder.h"
#include "play/StartSettings.h"

CourseInput::CourseInput(const std::filesystem::path& course) : m_radius(StartSettings::kDefaultRadius)
{
    // With an error code, a path that cannot be looked at gives false here instead of a filesystem
    // exception.
    std::error_code error;
    if (!std::filesystem::exists(course, error)) {
        throw CourseProblem(course.string() + ": no such course folder or scene file");
    }
    const bool folder = std::filesystem::is_directory(course, error);
    // For a scene file this holds an empty path and is not asked for anything.
    const CourseFolder files(folder ? course : std::filesystem::path());
    m_sceneFile = folder ? files.fileOf(CourseFolder::kSceneFile) : course;
    readScene();
    if (folder) {
        const CourseCard card = readCard(course);
        m_rules = card.getRules();
        m_par = card.getPar();
    }
    // The reset position stands as the start unless readStart replaces it, so this must follow the
    // card and precede the settings.
    m_start = m_rules.getResetPosition();
    if (folder && files.holds(CourseFolder::kSettingsFile)) {
        readStart(files);
    }
}

void CourseInput::readScene()
{
    std::string problem;
    m_scene = Scene::read(m_sceneFile.c_str(), problem);
    if (!m_scene) {
        throw CourseProblem(problem);
    }
}

CourseRules CourseInput::readRules(const std::filesystem::path& folder)
{
    return readCard(folder).getRules();
}

CourseCard CourseInput::readCard(const std::filesystem::path& folder)
{
    std::string problem;
    const std::optional<CourseCard> card = CourseFolder(folder).readCard(problem);
    if (!card) {
        throw CourseProblem(problem);
    }
    return *card;
}

void CourseInput::readStart(const CourseFolder& folder)
{
    std::string problem;
    const std::optional<StartSettings> settings = folder.readStart(problem);
    if (!settings) {
        throw CourseProblem(problem);
    }
    m_start = settings->getCenter();
    m_radius = settings->getRadius();
    m_startVelocity = settings->getVelocity();
}
