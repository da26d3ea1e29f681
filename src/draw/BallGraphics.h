#pragma once

#include "geometry/Graphics.h"

class Ball;
class GLUquadric;

// The ball's texture from "ball.bmp" and its textured sphere in a display list,
// drawn where the ball is.
class BallGraphics : public Graphics {
public:
    // ball must outlive its graphics (it owns them).
    explicit BallGraphics(const Ball& ball);
    ~BallGraphics() override;

    void draw() override;

private:
    const Ball& m_ball;
    unsigned int m_displayList;
    GLUquadric* m_quadric;
    unsigned char* m_texturePixels;
    unsigned int m_texture;
};
