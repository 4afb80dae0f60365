#include <cmath>

#include "tools/game_data/canvas.h"
#include "tools/game_data/pictures.h"

// The background of the menu and of every text screen. It stays dark and
// calm: the help, credits and high-score screens write light lettering all
// over it.
Raster DrawMenuBackdrop()
{
    constexpr int W = 800;
    constexpr int H = 600;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.Cr();

    cairo_rectangle(cr, 0, 0, W, H);
    canvas.VerticalGradient(0, FromHex(0x0C1C2C), H, FromHex(0x06101A));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    canvas.RadialGlow(W / 2.0, H * 0.45, 420, FromHex(0x14403C, 0.75), FromHex(0x14403C, 0.0));
    cairo_fill(cr);

    // Snake scales: rows of overlapping arcs, barely lighter than the ground.
    constexpr double Size = 36;
    cairo_set_line_width(cr, 1.5);
    for (int row = 0; row * Size / 2 < H + Size; ++row) {
        const double y = row * Size / 2;
        const double shift = (row % 2) * Size / 2;
        for (double x = -Size + shift; x < W + Size; x += Size) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, Size / 2, 0, M_PI);
        }
        canvas.SetColour(FromHex(0x5AC8B4, 0.07));
        cairo_stroke(cr);
    }

    // Darker towards the corners.
    cairo_rectangle(cr, 0, 0, W, H);
    canvas.RadialGlow(W / 2.0, H / 2.0, 520, Colour{0, 0, 0, 0}, Colour{0, 0, 0, 0.65});
    cairo_fill(cr);

    // A thin double frame of old gold.
    cairo_set_line_width(cr, 2);
    canvas.RoundedRectPath(8, 8, W - 16, H - 16, 14);
    canvas.SetColour(FromHex(0x7A6428, 0.8));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    canvas.RoundedRectPath(14, 14, W - 28, H - 28, 10);
    canvas.SetColour(FromHex(0x7A6428, 0.45));
    cairo_stroke(cr);
    for (double cx : {8.0, W - 8.0}) {
        for (double cy : {8.0, H - 8.0}) {
            cairo_move_to(cr, cx, cy - 7);
            cairo_line_to(cr, cx + 7, cy);
            cairo_line_to(cr, cx, cy + 7);
            cairo_line_to(cr, cx - 7, cy);
            cairo_close_path(cr);
            canvas.SetColour(FromHex(0xA8883A));
            cairo_fill(cr);
        }
    }
    return canvas.ToRaster();
}
