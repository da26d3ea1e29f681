#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "geometry/Triple.h"

// A course as the command's verbs take it: COURSE names a course folder
// (holding scene.txt, and input.txt for the start) or a scene.txt file. Read
// with the game's own loaders; without input.txt the ball starts at rest at the
// reset position with the bundled courses' radius. A problem throws
// CourseProblem naming the file, the line and what is wrong.
class CourseInput {
public:
    static constexpr double kDefaultRadius = 0.05;
    static constexpr const char* kSceneFile = "scene.txt";
    static constexpr const char* kSettingsFile = "input.txt";

    explicit CourseInput(const std::filesystem::path& course);
    // The par in the course.txt of folder; nothing without that file or a
    // par in it. A malformed file throws CourseProblem.
    static std::optional<int> parOf(const std::filesystem::path& folder);
    // A file the command reads; throws CourseProblem when it is missing or unreadable.
    static std::ifstream openForReading(const std::filesystem::path& file);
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

private:
    void readScene();
    void readStart(const std::filesystem::path& settingsFile);

    std::filesystem::path m_sceneFile;
    std::vector<std::unique_ptr<Polygon>> m_faces;
    std::vector<Polygon*> m_faceList;
    Triple m_start;
    double m_radius;
    Triple m_startVelocity;
};
