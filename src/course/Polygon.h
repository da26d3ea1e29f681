#pragma once

#include <array>
#include <atomic>

#include "geometry/DrawHook.h"
#include "geometry/Shape.h"
#include "geometry/Sphere.h"
#include "geometry/Triple.h"

// One one-sided triangle of the course. Its front is the side from which the
// corners appear counter-clockwise; everything that depends only on the corners
// is computed once, the local frame on first demand. A face is safe to share
// between threads from the moment it is made: the first demand on any thread
// builds the frame, and every thread then reads the one frame published.
class Polygon : public Shape {
public:
    // Every face of a course is a triangle.
    static constexpr int kCorners = 3;
    // Held inside the face, not on the heap of their own.
    using Corners = std::array<Triple, kCorners>;

    Polygon(int vertexCount, const Corners& vertices, Color color);
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;
    ~Polygon() override;

    // Front filled, back outlined, in the face colour; drawn by the front
    // end's hook (draw/Drawing.h).
    void draw() override { DrawHook<Polygon>::draw(*this); }

    // The corners are returned by reference: the contact test reads them for
    // every near face in every frame and must not allocate.
    const Corners& getVertices() const { return m_vertices; }
    Triple getNormal() const { return m_normal; }
    Triple getCentroid() const { return m_boundingSphere.getCenter(); }
    const Sphere* getBoundingSphere() const { return &m_boundingSphere; }
    Sphere* getBoundingSphere() { return &m_boundingSphere; }

    // The face moved so that corner 0 is at the origin, the edge from corner 0
    // to corner 2 lies on +x and the face lies in y = 0 with its front up.
    const Polygon* getLocalFace() const;
    // World to local and back, as column-major 4x4 matrices.
    const float* getToLocalMatrix() const;
    const float* getToWorldMatrix() const;

private:
    // The local face and its two matrices, built together on first demand:
    // most faces never need them, so a face carries only the pointer.
    struct LocalFrame;

    const LocalFrame& localFrame() const;
    LocalFrame* makeLocalFrame() const;

    Corners m_vertices;
    Triple m_normal;
    // Centred on the centroid, with the largest distance to a corner as radius.
    Sphere m_boundingSphere;
    // Owned; set once, by whichever thread builds the frame first.
    mutable std::atomic<LocalFrame*> m_localFrame{nullptr};
};
