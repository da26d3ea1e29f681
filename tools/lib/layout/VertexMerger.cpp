/*
 * Keys vertices by their printed text, so corners merge exactly when the scene file could not tell
 * them apart.
 */
#include "layout/VertexMerger.h"

#include "layout/SceneFormat.h"

int VertexMerger::indexOf(LayoutPoint corner)
{
    const std::string text = SceneFormat::point(corner);
    const auto found = m_index.find(text);
    if (found != m_index.end()) {
        return found->second;
    }
    m_vertices.push_back(text);
    return m_index[text] = static_cast<int>(m_vertices.size()) - 1;
}
