/*
 * Measures the rectangle that holds every face corner, the start and the cup in x and z, takes one
 * scale from its longer side, and maps world points to pixels with it; height (y) plays no part.
 */
#include "picture/TopView.h"

#include <algorithm>
#include <cmath>

#include "course/Polygon.h"

TopView::TopView(const std::vector<Polygon*>& faces, const Triple& start, const Triple& cup, int size)
{
    // The start and the cup keep the list from being empty, so minmax_element finds elements even
    // without faces.
    std::vector<Triple> points{start, cup};
    for (const Polygon* face : faces) {
        const Polygon::Corners& corners = face->getVertices();
        points.insert(points.end(), corners.begin(), corners.end());
    }
    const auto [lowX, highX] = std::minmax_element(
        points.begin(), points.end(), [](const Triple& a, const Triple& b) { return a.getX() < b.getX(); });
    const auto [lowZ, highZ] = std::minmax_element(
        points.begin(), points.end(), [](const Triple& a, const Triple& b) { return a.getZ() < b.getZ(); });
    m_lowX = lowX->getX();
    m_highX = highX->getX();
    m_lowZ = lowZ->getZ();
    m_highZ = highZ->getZ();
    m_margin = size * kMarginFraction;
    const double spanX = static_cast<double>(m_highX) - m_lowX;
    const double spanZ = static_cast<double>(m_highZ) - m_lowZ;
    const double longer = std::max(spanX, spanZ);
    // A course of one point still gets a picture of its size.
    m_scale = longer > 0.0 ? (size - 2.0 * m_margin) / longer : 1.0;
    // The longer side takes the full size and the other only what it needs: at size 800 the margin
    // is 50, so spans of 100 by 350 give a scale of 700 / 350 = 2 and a picture 300 by 800.
    m_width = spanX >= spanZ ? size : static_cast<int>(std::ceil(spanX * m_scale + 2.0 * m_margin));
    m_height = spanZ > spanX ? size : static_cast<int>(std::ceil(spanZ * m_scale + 2.0 * m_margin));
}

PicturePoint TopView::toPicture(const Triple& point) const
{
    return PicturePoint{m_margin + (static_cast<double>(m_highX) - point.getX()) * m_scale,
                        m_margin + (static_cast<double>(m_highZ) - point.getZ()) * m_scale};
}
