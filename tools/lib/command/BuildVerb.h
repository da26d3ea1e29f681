#pragma once

#include <string>

#include "command/CourseVerb.h"

// `build LAYOUT SCENE [--json] [--watch]`: writes a course file from a layout of
// greens, patches, triangles, walls and a cup (the language is in
// CourseBuilder.h). With --watch it builds again whenever the layout changes,
// until SIGINT or SIGTERM ends it with status 0.
class BuildVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    // Builds the scene and prints one line. The file is replaced whole, so a
    // game watching it never reads it half-way.
    void build() const;
    int watch() const;

    std::string m_layout;
    std::string m_scene;
    bool m_json = false;
    bool m_watch = false;
};
