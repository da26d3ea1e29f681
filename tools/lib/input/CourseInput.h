#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "course/Scene.h"
#include "geometry/Triple.h"
#include "play/CourseCard.h"
#include "play/CourseRules.h"

class CourseFolder;
// A course as the command's verbs take it: COURSE names a course folder
// (holding scene.txt, input.txt for the start and course.txt for the course's
// cup and tee) or a scene.txt file. Read as the game reads it (CourseFolder);
// without input.txt the ball starts at rest at the tee with the bundled
// courses' radius, and without course.txt the course has the default cup and
// tee. A problem throws CourseProblem naming the file, the line and what is wrong.
class CourseInput {
public:
    explicit CourseInput(const std::filesystem::path& course);
    // The rules of the course in folder: those its course.txt gives, the
    // defaults without one. Throws CourseProblem on a course.txt that does not read.
    static CourseRules readRules(const std::filesystem::path& folder);
    CourseInput(const CourseInput&) = delete;
    CourseInput& operator=(const CourseInput&) = delete;

    const std::filesystem::path& getSceneFile() const { return m_sceneFile; }
    // The faces in file order, as the game's physics takes them; the input owns
    // them. Threads may play strokes on them at once.
    std::vector<Polygon*>* getFaces() { return m_scene->getPolygons(); }
    const std::vector<Polygon*>& getFaces() const { return *m_scene->getPolygons(); }
    Triple getStart() const { return m_start; }
    double getRadius() const { return m_radius; }
    Triple getStartVelocity() const { return m_startVelocity; }
    const CourseRules& getRules() const { return m_rules; }
    // The par its course.txt gives; none without one, or for a scene file.
    std::optional<int> getPar() const { return m_par; }

private:
    static CourseCard readCard(const std::filesystem::path& folder);
    void readScene();
    void readStart(const CourseFolder& folder);

    std::filesystem::path m_sceneFile;
    std::unique_ptr<Scene> m_scene;
    CourseRules m_rules;
    std::optional<int> m_par;
    Triple m_start;
    double m_radius;
    Triple m_startVelocity;
};
