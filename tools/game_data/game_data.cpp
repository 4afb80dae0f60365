/*
 * Produces the run folder's files in one pass: each picture is drawn in memory, prepared for its
 * colour key if it has one, and written as a bitmap; sounds, music, help, icons and scores follow.
 * Pictures and their paths are paired by number, so the path tables and the drawing code must
 * agree on the order.
 */
#include "tools/game_data/game_data.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/game_files.h"
#include "tools/game_data/bmp_writer.h"
#include "tools/game_data/install_files.h"
#include "tools/game_data/music.h"
#include "tools/game_data/pictures.h"
#include "tools/game_data/sounds.h"
#include "tools/game_data/text_files.h"

namespace {

// The switch has no default, so a value without a case falls through to the throw instead of
// yielding an empty picture.
Raster DrawPicture(GamePicture picture)
{
    switch (picture) {
    case GamePicture::Intro: return DrawIntroPicture();
    case GamePicture::MenuItems: return DrawMenuSheet();
    case GamePicture::OptionItems: return DrawOptionsSheet();
    case GamePicture::Cursor: return DrawCursor();
    case GamePicture::MenuBackground: return DrawMenuBackdrop();
    case GamePicture::StatsBackground: return DrawStatusPanel();
    case GamePicture::OtherGames: return DrawThumbnailSheet();
    case GamePicture::Side: return DrawPanelSide();
    case GamePicture::Top: return DrawPanelTop();
    case GamePicture::Font: return DrawFontSheet();
    case GamePicture::SnakeSprites: return DrawSnakeSheet();
    case GamePicture::Items: return DrawItemSheet();
    }
    throw std::logic_error("a picture of the game without a drawing");
}

// The raster is taken by value, so preparing it for the key changes only this function's own
// picture.
void WritePicture(const std::filesystem::path& root, const PictureFile& file, Raster raster)
{
    if (file.Keyed)
        PrepareForColourKey(raster);
    WriteBmp24((root / file.Path).string(), raster);
}

}  // namespace

void WriteGameData(const std::string& runFolder)
{
    const std::filesystem::path root(runFolder);
    // The number is both the index into PictureFiles and the value of GamePicture, so the two must
    // list the pictures in the same order.
    for (int i = 0; i < GamePictureCount; ++i)
        WritePicture(root, PictureFiles[i], DrawPicture(static_cast<GamePicture>(i)));
    for (int world = 0; world < WorldCount; ++world)
        WritePicture(root, WorldBackgroundFiles[world], DrawWorldBackground(world));
    WriteSounds(runFolder);
    WriteMusic(runFolder);
    WriteHelpFile(runFolder);
    for (const IconFile& icon : WindowIconFiles) {
        // WriteIcon creates no folders, so the icon's has to exist first; one already there is no
        // error.
        std::filesystem::create_directories((root / icon.Path).parent_path());
        WriteIcon((root / icon.Path).string(), icon.Size);
    }
    WriteScoreFileIfMissing(runFolder);
}
