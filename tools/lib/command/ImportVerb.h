#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "explore/CourseSurvey.h"
#include "command/CourseVerb.h"
#include "import/ModelImporter.h"

// `minigolf-course import MODEL COURSE_DIR [--up y|z] [--scale S]
// [--flip-winding] [--assets DIR]`: makes a course folder from a model made in
// a 3D tool. Writes COURSE_DIR/scene.txt (replacing one that is there) and,
// where they are missing, a starter course.txt, input.txt and userguide.txt and
// links to the bitmaps and sounds of a bundled course; reports the faces, those
// that look down, and whether the ball rests at the tee and the cup is open
// (the cup and tee of the folder's course.txt when it has one).
// Nothing is written when the model cannot be imported.
class ImportVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    // What the model gave: the cup found in it, and what a course maker should know.
    struct Found {
        std::optional<Triple> cup;
        std::vector<std::string> warnings;
    };

    // The faces, what six decimals flattened, those that look down, the start
    // and the cup, and what was done; as text or one JSON object.
    void report(const ModelImporter& importer, const std::filesystem::path& sceneFile, const CourseSurvey& survey,
                const std::string& scene, const CourseRules& rules, const Found& found,
                const std::vector<std::string>& done) const;
    // The cup found in the model, and the warnings its extent and cup call for.
    Found look(const std::vector<Polygon*>& faces, const CourseSurvey& survey, const CourseRules& rules,
               bool cardGiven) const;

    std::filesystem::path m_model;
    std::filesystem::path m_course;
    std::string m_up = "y";
    ModelImporter::Options m_options;
    bool m_json = false;
    std::filesystem::path m_assets;
};
