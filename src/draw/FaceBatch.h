#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "geometry/Graphics.h"

class Polygon;

// Draws a course's faces as their own draw calls do one after another, with
// the same picture and the same state left behind (front filled, back
// outlined, the last face's colour current), but from display lists compiled
// at the first draw: the polygon modes are set once and the triangles go in
// batches of faces that follow one another in the list, each in its face's
// colour. A batch whose bounds lie wholly outside the view volume is not sent:
// clipping would keep nothing of it, and the batches that are sent keep the
// list's order, so the picture is the same. The faces never change their
// corners or colours; a list that has since changed its length is compiled again.
class FaceBatch : public Graphics {
public:
    // faces is not owned and must outlive the batch.
    explicit FaceBatch(const std::vector<Polygon*>* faces);
    ~FaceBatch() override;

    // Needs the rendering context, as every draw does.
    void draw() override;

    // How many batches the faces are in, and how many the last draw sent.
    std::size_t getBatchCount() const { return m_batches.size(); }
    std::size_t getBatchesSent() const { return m_batchesSent; }

private:
    // Consecutive faces of the list in one display list, with the box round
    // their corners; a batch with a corner that is not finite is always sent.
    struct Batch {
        std::array<float, 3> low;
        std::array<float, 3> high;
        bool bounded;
    };

    void compile();
    void release();
    Batch compileBatch(std::size_t first, std::size_t end, unsigned int list) const;

    const std::vector<Polygon*>* m_faces;
    std::vector<Batch> m_batches;
    // Batch i is display list m_firstList + i.
    unsigned int m_firstList;
    std::size_t m_compiledFaces;
    std::size_t m_batchesSent;
};
