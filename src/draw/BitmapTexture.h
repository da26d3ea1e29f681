#pragma once

#include "texture/BitmapLoader.h"

// Creates a texture object and binds it to GL_TEXTURE_2D with linear filters and
// the given wrap mode in s and t, then uploads the bitmap's RGB pixels. Without
// pixels (a bitmap that could not be read) nothing is uploaded, so the texture
// stays empty and what uses it is drawn untextured. Returns the texture's name.
unsigned int createBitmapTexture(const unsigned char* pixels, const BitmapInfoHeader& header, int wrap);
