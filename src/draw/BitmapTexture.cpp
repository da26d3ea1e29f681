/*
 * Turns decoded bitmap pixels into an OpenGL texture, which is still bound on return.
 */
#include "draw/BitmapTexture.h"

#include <GL/gl.h>

unsigned int createBitmapTexture(const unsigned char* pixels, const BitmapInfoHeader& header, int wrap)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, and the default minifying filter needs mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (pixels != nullptr) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, header.biWidth, header.biHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    }
    return texture;
}
