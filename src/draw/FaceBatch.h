#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "geometry/Graphics.h"

class Polygon;

// Draws a course's faces as their own draw calls do one after another, with
// the same picture and the same state left behind (front filled, back
// outlined, the last face's colour current), but the polygon modes are set
// once and the triangles go in batches of faces that follow one another in
// the list, each in its face's colour. A batch whose bounds lie wholly outside
// the view volume is not sent: clipping would keep nothing of it, and the
// batches that are sent keep the list's order, so the picture is the same.
// The batches are sent from the faces themselves, not kept in display lists:
// the view reaches few of a large course's batches, and a display list holds
// some 60 bytes a face in the driver, a third as much again as the face. The
// faces never change their corners or colours; the boxes are made at the
// first draw and again when the list has changed its length.
class FaceBatch : public Graphics {
public:
    // faces is not owned and must outlive the batch.
    explicit FaceBatch(const std::vector<Polygon*>* faces);

    // Needs the rendering context, as every draw does.
    void draw() override;

    // How many batches the faces are in, and how many the last draw sent.
    std::size_t getBatchCount() const { return m_batches.size(); }
    std::size_t getBatchesSent() const { return m_batchesSent; }

private:
    // The box round the corners of a run of consecutive faces of the list;
    // a batch with a corner that is not finite is always sent.
    struct Batch {
        std::array<float, 3> low;
        std::array<float, 3> high;
        bool bounded;
    };

    void bound();
    Batch boundBatch(std::size_t first, std::size_t end) const;
    void send(std::size_t batch) const;

    const std::vector<Polygon*>* m_faces;
    std::vector<Batch> m_batches;
    // How many faces the boxes were made for.
    std::size_t m_boundedFaces = 0;
    std::size_t m_batchesSent = 0;
};
