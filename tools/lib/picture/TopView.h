#pragma once

#include <vector>

#include "geometry/Triple.h"

class Polygon;

// A point of a picture in pixels from its top left corner.
struct PicturePoint {
    double x;
    double y;
};

// How a course seen from straight above fits a picture: the course's extent
// (its faces, the start and the cup) scaled alike in both directions so that
// its longer side spans the picture's size less a margin on each side. The
// view is the player's from the tee: +z (along the fairway) points up the
// picture, so +x points left.
class TopView {
public:
    // The margin on each side, as a fraction of the size.
    static constexpr double kMarginFraction = 1.0 / 16.0;

    TopView(const std::vector<Polygon*>& faces, const Triple& start, const Triple& cup, int size);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    double getMargin() const { return m_margin; }
    double getPixelsPerUnit() const { return m_scale; }
    PicturePoint toPicture(const Triple& point) const;

private:
    float m_lowX;
    float m_highX;
    float m_lowZ;
    float m_highZ;
    double m_margin;
    double m_scale;
    int m_width;
    int m_height;
};
