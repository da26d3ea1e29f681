#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "course/Polygon.h"

// Faces built in place, many to a block, instead of one heap object each: a
// course of a million faces saves a million allocations and their headers.
// A face never moves, so pointers to it stay valid for the arena's life; the
// arena destroys its faces with itself.
class PolygonArena {
public:
    PolygonArena();
    PolygonArena(const PolygonArena&) = delete;
    PolygonArena& operator=(const PolygonArena&) = delete;
    ~PolygonArena();

    // Builds a face as Polygon's constructor does and returns it.
    Polygon& add(int vertexCount, const Polygon::Corners& vertices, Color color);
    // Destroys the face added last.
    void removeLast();

    std::size_t size() const { return m_size; }
    Polygon& operator[](std::size_t index) { return *slot(index); }
    const Polygon& operator[](std::size_t index) const { return *slot(index); }

private:
    struct Block;

    // Where face index is built, and the face built there.
    unsigned char* storage(std::size_t index) const;
    Polygon* slot(std::size_t index) const;

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::size_t m_size;
};
