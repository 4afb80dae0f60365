#include <cmath>
#include <string>

#include "core/game_files.h"
#include "tools/game_data/canvas.h"
#include "tools/game_data/pictures.h"

namespace {

constexpr int CellWidth = 20;
constexpr int CellHeight = 30;

// The game copies only the lower-right 19 x 29 pixels of a cell and then
// shrinks them to 14 x 21 or 10 x 15 by dropping pixels, so the letters are
// heavy, fill that area and keep their outline inside it.
constexpr double InkLeft = 1.5;
constexpr double InkRight = 19.5;
constexpr double Baseline = 26.5;     // where letters and digits stand
constexpr double CapTop = 3.0;        // top of the capitals
constexpr double ReferenceSize = 100.0;

void DrawGlyph(const Canvas& canvas, char c, int index)
{
    cairo_t* cr = canvas.Cr();
    const std::string text(1, c);

    cairo_set_font_size(cr, ReferenceSize);
    cairo_text_extents_t capitals;
    cairo_text_extents(cr, "H", &capitals);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);

    // One vertical scale for every glyph keeps punctuation at its place
    // against the baseline; wide letters are narrowed to fit the cell.
    const double scaleY = (Baseline - CapTop) / -capitals.y_bearing;
    const double room = InkRight - InkLeft - 2.0;
    const double scaleX = std::min(scaleY * 1.05, room / std::max(ink.width, 1.0));
    const double cellX = CellWidth * index;
    const double centreX = cellX + (InkLeft + InkRight) / 2;

    cairo_save(cr);
    cairo_translate(cr, centreX, Baseline);
    cairo_scale(cr, scaleX, scaleY);
    cairo_move_to(cr, -ink.x_bearing - ink.width / 2, 0);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);

    // Dark red-brown outline (bright enough to survive the colour key),
    // then a white-to-gold body.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.6);
    canvas.SetColour(FromHex(0x5A1E08));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, CapTop, 0, Baseline);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 1.0, 1.0, 0.93);
    cairo_pattern_add_color_stop_rgb(body, 0.45, 1.0, 0.90, 0.45);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 1.0, 0.62, 0.12);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
}

}  // namespace

Raster DrawFontSheet()
{
    const std::string alphabet = FontAlphabet;
    const int count = static_cast<int>(alphabet.size());
    Canvas canvas(CellWidth * count, CellHeight);
    for (int k = 0; k < count; ++k) {
        if (alphabet[k] != ' ')
            DrawGlyph(canvas, alphabet[k], k);
    }
    Raster sheet = canvas.ToRaster(40);
    // The first column and the first row of every cell are never shown:
    // keep them black so that no stray edge pixel can leak in.
    for (int k = 0; k < count; ++k) {
        for (int y = 0; y < CellHeight; ++y)
            sheet.At(CellWidth * k, y) = Rgb{};
        for (int x = 0; x < CellWidth; ++x)
            sheet.At(CellWidth * k + x, 0) = Rgb{};
    }
    return sheet;
}
