#pragma once

#include <string>

#include "command/CourseVerb.h"

// `build LAYOUT SCENE [--json]`: writes a course file from a layout of greens,
// patches, triangles, walls and a cup (the language is in CourseBuilder.h).
class BuildVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    std::string m_layout;
    std::string m_scene;
    bool m_json = false;
};
