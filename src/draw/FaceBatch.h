#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Graphics.h"

class Polygon;

// Draws a course's faces as their own draw calls do one after another, with
// the same picture and the same state left behind (front filled, back
// outlined, the last face's colour current), but from one display list
// compiled at the first draw: the polygon modes are set once and all the
// triangles go in one batch, each in its face's colour. The faces never change
// their corners or colours; a list that has since changed its length is
// compiled again.
class FaceBatch : public Graphics {
public:
    // faces is not owned and must outlive the batch.
    explicit FaceBatch(const std::vector<Polygon*>* faces);
    ~FaceBatch() override;

    // Needs the rendering context, as every draw does.
    void draw() override;

private:
    void compile();

    const std::vector<Polygon*>* m_faces;
    unsigned int m_displayList;
    std::size_t m_compiledFaces;
};
