/*
 * Photographs the running game: each chosen level is shown for one frame in the real play screen,
 * and that picture is shrunk into a captioned tile of one large PNG. AllLevelMaps puts the maps in
 * level order, so level n sits at index n - 1. WriteContactSheet then takes a single headless game
 * through the menu into play and reuses it for every level. The game's state is global, so the
 * steps have to keep their order: menu, new game, level number, playfield, snake, frame, copy.
 * Failures leave as std::runtime_error.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "app/screen_flow.h"
#include "core/screen_flags.h"
#include "game/level_table.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "maps/map_file.h"
#include "platform/key_codes.h"
#include "tools/headless/headless_game.h"

namespace {

constexpr int Margin = 12;
constexpr int CaptionHeight = 22;
constexpr int LevelsPerRow = 10;

// Owns one cairo surface, so that it is released on every way out, exceptions included. Copying is
// deleted because two owners would destroy the same surface twice.
struct CairoSurface {
    cairo_surface_t* Surface;
    explicit CairoSurface(cairo_surface_t* surface) : Surface(surface) {}
    ~CairoSurface() { cairo_surface_destroy(Surface); }
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
};

// The back buffer's RGB565 pixels, widened as the screenshots widen them.
void CopyFrame(const BackBuffer& frame, cairo_surface_t* target)
{
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards;
    // without them it may work from stale contents.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < ScreenHeight; ++y) {
        const uint16_t* row = frame.Row(y);
        // The stride is in bytes, so the row offset is added to the byte pointer before the cast.
        auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < ScreenWidth; ++x) {
            const uint32_t p = row[x];
            const uint32_t r = (p >> 11) & 0x1f, g = (p >> 5) & 0x3f, b = p & 0x1f;
            // The top bits of each channel are repeated in its low bits, so full intensity stays
            // full: red 31 gives 248 | 7 = 255, where a plain shift would stop at 248.
            out[x] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
    }
    cairo_surface_mark_dirty(target);
}

std::string WorldName(int level)
{
    // Levels count from 1: level 10 gives index 0 and level 11 gives index 1.
    return WorldNames[(level - 1) / 10];
}

} // namespace

std::vector<LevelMap> AllLevelMaps(const std::string& runFolder)
{
    std::vector<LevelMap> maps;
    for (int level = 1; level < FirstLevelFile; ++level)
        maps.push_back(BuiltInMap(level));
    const LevelFiles files = ReadLevelFiles(runFolder);
    if (!files.Error.empty())
        throw std::runtime_error(files.Error);
    maps.insert(maps.end(), files.Maps.begin(), files.Maps.end());
    return maps;
}

void WriteContactSheet(const std::string& runFolder, const std::string& outputPath,
                       const ContactSheetOptions& options)
{
    const std::vector<LevelMap> maps = AllLevelMaps(runFolder);
    // Checked before anything is divided by Shrink or looked up in maps.
    if (options.FirstLevel < 1 || options.LastLevel > static_cast<int>(maps.size()) ||
        options.FirstLevel > options.LastLevel || options.Shrink < 1)
        throw std::runtime_error("no such levels or size");

    const int tileWidth = ScreenWidth / options.Shrink;
    const int tileHeight = ScreenHeight / options.Shrink;
    const int levels = options.LastLevel - options.FirstLevel + 1;
    // Rounds up, so a part-filled row still gets its space: 11 levels give (11 + 9) / 10 = 2 rows.
    const int rows = (levels + LevelsPerRow - 1) / LevelsPerRow;
    const int columns = std::min(levels, LevelsPerRow);
    CairoSurface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Margin + columns * (tileWidth + Margin),
                                                  Margin + rows * (CaptionHeight + tileHeight + Margin)));
    CairoSurface frame(cairo_image_surface_create(CAIRO_FORMAT_RGB24, ScreenWidth, ScreenHeight));
    cairo_t* cr = cairo_create(sheet.Surface);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);

    // Into play the way the menu's first entry goes, then each level's
    // playfield and a fresh snake, and one frame of the real play screen.
    HeadlessGame game(runFolder);
    game.Tap(KeySpace);
    game.Frames(2);
    if (!ScreenFlags.MainMenu)
        throw std::runtime_error("the game did not reach its main menu");
    NewGameFromMenu();
    for (int level = options.FirstLevel; level <= options.LastLevel; ++level) {
        Game.Level = level;
        BuildPlayfield(maps[static_cast<size_t>(level - 1)]);
        ResetSnake();
        game.Frame();
        if (!ScreenFlags.PlayScreen)
            throw std::runtime_error("level " + std::to_string(level) + " left the play screen");
        CopyFrame(game.Buffer(), frame.Surface);

        // Slots count from the first level drawn, not from level 1: starting at level 5, level 15
        // has slot 10 and opens the second row.
        const int slot = level - options.FirstLevel;
        const int x = Margin + slot % LevelsPerRow * (tileWidth + Margin);
        const int y = Margin + slot / LevelsPerRow * (CaptionHeight + tileHeight + Margin);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.88);
        cairo_move_to(cr, x, y + CaptionHeight - 6);
        cairo_show_text(cr, (std::to_string(level) + "  " + WorldName(level)).c_str());

        // The shift comes before the scaling, so x and y stay in sheet pixels; the restore keeps
        // both from piling up on the next tile.
        cairo_save(cr);
        cairo_translate(cr, x, y + CaptionHeight);
        cairo_scale(cr, 1.0 / options.Shrink, 1.0 / options.Shrink);
        cairo_set_source_surface(cr, frame.Surface, 0, 0);
        // The filter belongs to the current source pattern, so it has to be set again after each
        // cairo_set_source_surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.Surface, outputPath.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + outputPath);
}
