// Writes the ball and club textures, "ball.bmp" and "club.bmp", into the folder
// given as the only argument (the working directory without one).
#include <filesystem>
#include <iostream>
#include <optional>

#include "assets/BitmapWriter.h"
#include "command/CommandLine.h"
#include "assets/TexturePainter.h"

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
    CLI::App app("Paints the ball and club textures, ball.bmp and club.bmp, into a folder.", "make_textures");
    std::filesystem::path folder = ".";
    app.add_option("output-folder", folder, "where to write them (the working directory without one)");
    if (const std::optional<int> status = parseCommandLine(app, argc, argv)) {
        return *status;
    }
    const bool ball = write(folder / "ball.bmp", paintBallTexture(kBallTextureSize));
    const bool club = write(folder / "club.bmp", paintClubTexture(kClubTextureSize));
    return ball && club ? 0 : 1;
}
