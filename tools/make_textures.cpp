// Writes the ball and club textures, "ball.bmp" and "club.bmp", into the folder
// given as the only argument (the working directory without one).
#include "assets/BitmapWriter.h"
#include "assets/TexturePainter.h"
#include "command/AssetMaker.h"

int main(int argc, char** argv)
{
    const std::vector<AssetFile> files = {
        {"ball.bmp",
         [](const std::filesystem::path& file) {
             return writeBitmapFile(file.string(), paintBallTexture(kBallTextureSize));
         }},
        {"club.bmp",
         [](const std::filesystem::path& file) {
             return writeBitmapFile(file.string(), paintClubTexture(kClubTextureSize));
         }},
    };
    return runAssetMaker("make_textures", "Paints the ball and club textures, ball.bmp and club.bmp, into a folder.",
                         files, argc, argv);
}
