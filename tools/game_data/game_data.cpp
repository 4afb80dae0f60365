#include "tools/game_data/game_data.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/game_data/bmp_writer.h"
#include "tools/game_data/music.h"
#include "tools/game_data/pictures.h"
#include "tools/game_data/sounds.h"
#include "tools/game_data/text_files.h"

namespace {

struct PictureFile {
    std::string path;
    bool keyed;
    std::function<Raster()> draw;
};

std::vector<PictureFile> PictureCatalogue()
{
    return {
        {"images/intro.bmp", true, DrawIntroPicture},
        {"images/menu.bmp", true, DrawMenuSheet},
        {"images/options.bmp", true, DrawOptionsSheet},
        {"images/cursor.bmp", true, DrawCursor},
        {"images/fon-menu.bmp", false, DrawMenuBackdrop},
        {"images/statsfon.bmp", false, DrawStatusPanel},
        {"images/other.bmp", false, DrawThumbnailSheet},
        {"images/side.bmp", true, DrawPanelSide},
        {"images/top.bmp", true, DrawPanelTop},
        {"images/font.bmp", true, DrawFontSheet},
        {"images/snake.bmp", true, DrawSnakeSheet},
        {"images/item.bmp", true, DrawItemSheet},
        {"images/fon/1.dat", false, [] { return DrawWorldBackground(0); }},
        {"images/fon/2.dat", false, [] { return DrawWorldBackground(1); }},
        {"images/fon/3.dat", false, [] { return DrawWorldBackground(2); }},
        {"images/fon/4.dat", false, [] { return DrawWorldBackground(3); }},
        {"images/fon/5.dat", false, [] { return DrawWorldBackground(4); }},
    };
}

}  // namespace

void WriteGameData(const std::string& runFolder)
{
    const std::filesystem::path root(runFolder);
    for (const PictureFile& picture : PictureCatalogue()) {
        Raster raster = picture.draw();
        if (picture.keyed)
            PrepareForColourKey(raster);
        WriteBmp24((root / picture.path).string(), raster);
    }
    WriteSounds(runFolder);
    WriteMusic(runFolder);
    WriteHelpFile(runFolder);
    WriteScoreFileIfMissing(runFolder);
}
