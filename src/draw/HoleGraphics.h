#pragma once

#include "geometry/Graphics.h"

class GLUquadric;
class Hole;

// The cup's disk in a display list, drawn black where the hole lies.
class HoleGraphics : public Graphics {
public:
    // hole must outlive its graphics (it owns them).
    explicit HoleGraphics(const Hole& hole);
    ~HoleGraphics() override;

    void draw() override;

private:
    const Hole& m_hole;
    GLUquadric* m_quadric;
    unsigned int m_displayList;
};
