#pragma once

#include "geometry/Graphics.h"

class Club;
class GLUquadric;

// The club's texture from "club.bmp" and its shaft and head in a display list,
// drawn at the club's head with its aim and power.
class ClubGraphics : public Graphics {
public:
    // club must outlive its graphics (it owns them).
    explicit ClubGraphics(const Club& club);
    ~ClubGraphics() override;

    void draw() override;

private:
    void compileShaft() const;

    const Club& m_club;
    unsigned int m_displayList;
    unsigned char* m_texturePixels;
    GLUquadric* m_quadric;
    unsigned int m_texture;
};
