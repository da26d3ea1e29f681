/*
 * Builds faces in place in raw blocks of 4096 and destroys them last first; the face count alone
 * tells which slots hold a live face.
 */
#include "course/PolygonArena.h"

#include <new>
#include <utility>

namespace {

// About half a megabyte a block: few enough allocations, little left unused at the end.
constexpr std::size_t kFacesPerBlock = 4096;

} // namespace

struct PolygonArena::Block {
    alignas(Polygon) unsigned char bytes[kFacesPerBlock * sizeof(Polygon)];
};

PolygonArena::PolygonArena() : m_size(0) {}

PolygonArena::~PolygonArena()
{
    while (m_size > 0) {
        removeLast();
    }
}

Polygon& PolygonArena::add(int vertexCount, const Polygon::Corners& vertices, Color color)
{
    // Equal only when every block is full: a block emptied by removeLast stays and is filled
    // again.
    if (m_size == m_blocks.size() * kFacesPerBlock) {
        m_blocks.push_back(std::unique_ptr<Block>(new Block));
    }
    Polygon* face = new (storage(m_size)) Polygon(vertexCount, vertices, color);
    // Counted only once built, so a throwing constructor leaves no half-made face to destroy.
    ++m_size;
    return *face;
}

void PolygonArena::removeLast()
{
    --m_size;
    (*this)[m_size].~Polygon();
}

unsigned char* PolygonArena::storage(std::size_t index) const
{
    // Face 5000 is in block 1, at place 904.
    return m_blocks[index / kFacesPerBlock]->bytes + index % kFacesPerBlock * sizeof(Polygon);
}

Polygon* PolygonArena::slot(std::size_t index) const
{
    return std::launder(reinterpret_cast<Polygon*>(storage(index)));
}
