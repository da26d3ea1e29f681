// Writes the ball and club textures, "ball.bmp" and "club.bmp", into the folder
// given as the only argument (the working directory without one).
#include <filesystem>
#include <iostream>

#include "BitmapWriter.h"
#include "TexturePainter.h"

namespace {

bool write(const std::filesystem::path& file, const RgbImage& image)
{
    if (writeBitmapFile(file.string(), image)) {
        return true;
    }
    std::cerr << file.string() << ": cannot be written" << std::endl;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: make_textures [output-folder]" << std::endl;
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : ".";
    const bool ball = write(folder / "ball.bmp", paintBallTexture(kBallTextureSize));
    const bool club = write(folder / "club.bmp", paintClubTexture(kClubTextureSize));
    return ball && club ? 0 : 1;
}
