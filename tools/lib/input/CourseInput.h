#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "geometry/Triple.h"
#include "play/CourseCard.h"
#include "play/CourseRules.h"

// A course as the command's verbs take it: COURSE names a course folder
// (holding scene.txt, input.txt for the start and course.txt for the course's
// cup and tee) or a scene.txt file. Read with the game's own loaders; without
// input.txt the ball starts at rest at the tee with the bundled courses'
// radius, and without course.txt the course has the default cup and tee. A
// problem throws CourseProblem naming the file, the line and what is wrong.
class CourseInput {
public:
    static constexpr const char* kSceneFile = "scene.txt";
    static constexpr const char* kSettingsFile = "input.txt";

    explicit CourseInput(const std::filesystem::path& course);
    // A file the command reads; throws CourseProblem when it is missing or unreadable.
    static std::ifstream openForReading(const std::filesystem::path& file);
    // The rules of the course in folder: those its course.txt gives, the
    // defaults without one. Throws CourseProblem on a course.txt that does not read.
    static CourseRules readRules(const std::filesystem::path& folder);
    CourseInput(const CourseInput&) = delete;
    CourseInput& operator=(const CourseInput&) = delete;

    const std::filesystem::path& getSceneFile() const { return m_sceneFile; }
    // The faces in file order, as the game's physics takes them; the input owns
    // them. Their local frames are built, so threads may play strokes on them at once.
    std::vector<Polygon*>* getFaces() { return &m_faceList; }
    const std::vector<Polygon*>& getFaces() const { return m_faceList; }
    Triple getStart() const { return m_start; }
    double getRadius() const { return m_radius; }
    Triple getStartVelocity() const { return m_startVelocity; }
    const CourseRules& getRules() const { return m_rules; }
    // The par its course.txt gives; none without one, or for a scene file.
    std::optional<int> getPar() const { return m_par; }

private:
    static CourseCard readCard(const std::filesystem::path& folder);
    void readScene();
    void readStart(const std::filesystem::path& settingsFile);

    std::filesystem::path m_sceneFile;
    std::vector<std::unique_ptr<Polygon>> m_faces;
    std::vector<Polygon*> m_faceList;
    CourseRules m_rules;
    std::optional<int> m_par;
    Triple m_start;
    double m_radius;
    Triple m_startVelocity;
};
