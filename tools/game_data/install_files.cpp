/*
 * Draws the snake icon at any size and writes the set of files an installation needs.
 * WriteInstallFiles calls WriteIcon once per size, then saves the starting scores, scrambled line
 * by line.
 */
#include "tools/game_data/install_files.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "files/string_list_file.h"
#include "scores/score_file.h"
#include "tools/game_data/canvas.h"
#include "tools/game_data/snake_art.h"
#include "tools/game_data/text_files.h"

// The icon: the snake coiled once round a dark green tile, looking out. It
// is drawn on a 128-unit grid and scaled, so that every size the desktop
// asks for is drawn sharp rather than shrunk from a bigger picture.
void WriteIcon(const std::string& path, int pixels)
{
    constexpr int Size = 128;
    Canvas canvas(pixels, pixels);
    cairo_t* cr = canvas.Cr();
    // From here on all coordinates and line widths are in grid units; at 32 pixels a unit is a
    // quarter of a pixel.
    cairo_scale(cr, static_cast<double>(pixels) / Size, static_cast<double>(pixels) / Size);
    canvas.RoundedRectPath(4, 4, Size - 8, Size - 8, 22);
    cairo_pattern_t* tile = cairo_pattern_create_linear(0, 4, 0, Size - 4);
    cairo_pattern_add_color_stop_rgb(tile, 0, 0.12, 0.36, 0.23);
    cairo_pattern_add_color_stop_rgb(tile, 1, 0.04, 0.14, 0.09);
    cairo_set_source(cr, tile);
    // The path is kept so that the gold border can be stroked along the same edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tile);
    canvas.SetColour(FromHex(0xD8A030));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);

    std::vector<SpinePoint> spine;
    constexpr int Samples = 200;
    for (int i = 0; i <= Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        // The coil runs from the top through 288 degrees while its radius shrinks from 40 to 26
        // and the last value grows from 4 to 11, so the tail is thin and the head end thick.
        const double angle = -M_PI / 2 + t * 1.6 * M_PI;
        const double radius = 40 - 14 * t;
        spine.push_back({Size / 2.0 + radius * std::cos(angle), Size / 2.0 + 6 + radius * std::sin(angle), 4 + 7 * t});
    }
    PaintSnakeBody(canvas, spine);
    const SpinePoint& head = spine.back();
    // Three samples back from the end, far enough to give a steady direction for the head, which
    // is then moved 6 units forward along it and painted over the body.
    const SpinePoint& neck = spine[spine.size() - 4];
    const double look = std::atan2(head.y - neck.y, head.x - neck.x);
    PaintSnakeHead(canvas, head.x + 6 * std::cos(look), head.y + 6 * std::sin(look), 16, look, true);
    if (!canvas.SavePng(path))
        throw std::runtime_error("cannot write " + path);
}

void WriteInstallFiles(const std::string& folder)
{
    // Creates missing parent folders too, and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    for (const int size : IconSizes)
        WriteIcon(folder + "/corvanel-" + std::to_string(size) + ".png", size);
    TStringList scores;
    for (int i = 0; i < StartingScoreLines().Count(); ++i)
        scores.Add(ScrambleLine(StartingScoreLines()[i]));
    SaveStringList(scores, folder + "/scores.sco");
}
