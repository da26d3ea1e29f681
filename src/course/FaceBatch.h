#pragma once

#include <cstddef>
#include <vector>

class Polygon;

// Draws a course's faces as their own draw calls do one after another, with
// the same picture and the same state left behind (front filled, back
// outlined, the last face's colour current), but from one display list
// compiled at the first draw: the polygon modes are set once and all the
// triangles go in one batch, each in its face's colour. The faces never change
// their corners or colours; a list that has since changed its length is
// compiled again.
class FaceBatch {
public:
    // faces is not owned and must outlive the batch.
    explicit FaceBatch(const std::vector<Polygon*>* faces);
    FaceBatch(const FaceBatch&) = delete;
    FaceBatch& operator=(const FaceBatch&) = delete;
    ~FaceBatch();

    // Needs the rendering context, as every draw does.
    void draw();

private:
    void compile();

    const std::vector<Polygon*>* m_faces;
    unsigned int m_displayList;
    std::size_t m_compiledFaces;
};
