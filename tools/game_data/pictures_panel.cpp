#include <cmath>

#include "tools/game_data/canvas.h"
#include "tools/game_data/pictures.h"
#include "tools/game_data/snake_art.h"

// The status panel right of the playfield (x 605 to 799): its background
// and the bronze frame drawn over it (side bars at x 605 and 790, top and
// bottom bars at y 0 and 590).

namespace {

constexpr int PanelWidth = 195;
constexpr int PanelHeight = 600;
constexpr int Bar = 10;

const Colour BronzeDark = FromHex(0x5A3A12);
const Colour BronzeMid = FromHex(0xB0802C);
const Colour BronzeLight = FromHex(0xF8D878);

// A bronze rod: dark at both edges, bright along its middle.
cairo_pattern_t* Rod(double from, double to, bool horizontal)
{
    cairo_pattern_t* p = horizontal ? cairo_pattern_create_linear(0, from, 0, to)
                                    : cairo_pattern_create_linear(from, 0, to, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, BronzeDark.r, BronzeDark.g, BronzeDark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, BronzeLight.r, BronzeLight.g, BronzeLight.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, BronzeMid.r, BronzeMid.g, BronzeMid.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, BronzeDark.r, BronzeDark.g, BronzeDark.b);
    return p;
}

void Stud(const Canvas& canvas, double cx, double cy, double r)
{
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r, cy);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r, cy);
    cairo_close_path(cr);
    canvas.SetColour(FromHex(0x3A2208));
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy - r + 1.2);
    cairo_line_to(cr, cx + r - 1.2, cy);
    cairo_line_to(cr, cx, cy + r - 1.2);
    cairo_line_to(cr, cx - r + 1.2, cy);
    cairo_close_path(cr);
    canvas.RadialGlow(cx - 1, cy - 1, r, FromHex(0xFFF4C0), FromHex(0x2E8C6A));
    cairo_fill(cr);
}

// A box sunk into the panel, framed by a thin gold line.
void InsetBox(const Canvas& canvas, double x, double y, double w, double h)
{
    cairo_t* cr = canvas.Cr();
    canvas.RoundedRectPath(x, y, w, h, 8);
    canvas.VerticalGradient(y, FromHex(0x050C12, 0.9), y + h, FromHex(0x0A1A20, 0.9));
    cairo_fill_preserve(cr);
    canvas.SetColour(FromHex(0x8A7030, 0.9));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void CoiledSnake(const Canvas& canvas, double cx, double cy)
{
    // Tail outside, coiling inwards; the head rests on top of the coil.
    constexpr int Samples = 260;
    std::vector<SpinePoint> spine;
    for (int i = 0; i <= Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        const double angle = M_PI / 2 + t * 2.6 * M_PI;
        const double radius = 66 - 42 * t;
        spine.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), 5 + 9 * t});
    }
    PaintSnakeBody(canvas, spine);
    const SpinePoint& neck = spine.back();
    PaintSnakeHead(canvas, (neck.x + cx) / 2, (neck.y + cy) / 2 - 4, 19, -M_PI / 2, true);
}

}  // namespace

Raster DrawStatusPanel()
{
    Canvas canvas(PanelWidth, PanelHeight);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, PanelWidth, PanelHeight);
    canvas.VerticalGradient(0, FromHex(0x13262E), PanelHeight, FromHex(0x0A161C));
    cairo_fill(cr);

    // Faint scales, as on the menu background.
    constexpr double Size = 24;
    cairo_set_line_width(cr, 1);
    for (int row = 0; row * Size / 2 < PanelHeight + Size; ++row) {
        const double y = row * Size / 2;
        for (double x = -Size + (row % 2) * Size / 2; x < PanelWidth + Size; x += Size) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, Size / 2, 0, M_PI);
        }
    }
    canvas.SetColour(FromHex(0x6AD0C0, 0.06));
    cairo_stroke(cr);

    // The status lines are written from x 26 at y 31 to 120 in the panel.
    InsetBox(canvas, 18, 22, 160, 110);
    // Below them, a medallion with the coiled snake and the game's name.
    cairo_arc(cr, PanelWidth / 2.0 + 2, 300, 84, 0, 2 * M_PI);
    canvas.RadialGlow(PanelWidth / 2.0 + 2, 300, 84, FromHex(0x1E4A40), FromHex(0x0A1C1C));
    cairo_fill_preserve(cr);
    canvas.SetColour(FromHex(0x8A7030));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, PanelWidth / 2.0 + 2, 300, 77, 0, 2 * M_PI);
    canvas.SetColour(FromHex(0x8A7030, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    CoiledSnake(canvas, PanelWidth / 2.0 + 2, 300);

    canvas.FancyText("CORVANEL", PanelWidth / 2.0 + 2, 432, 24, FromHex(0xFFF8D0), FromHex(0xFFB030),
                     FromHex(0x3A1606), 2.0);
    for (int i = 0; i < 3; ++i)
        Stud(canvas, PanelWidth / 2.0 - 28 + 30 * i, 466, 5);
    return canvas.ToRaster();
}

Raster DrawPanelSide()
{
    Canvas canvas(Bar, PanelHeight);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, Bar, PanelHeight);
    cairo_pattern_t* p = Rod(0, Bar, false);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bands every 60 pixels, like bindings on a staff.
    for (int y = 30; y < PanelHeight; y += 60) {
        canvas.FillRect(0, y - 2, Bar, 1, FromHex(0x3A2208));
        canvas.FillRect(0, y + 2, Bar, 1, FromHex(0x3A2208));
        canvas.FillRect(1, y - 1, Bar - 2, 3, FromHex(0xFFE8A0));
    }
    return canvas.ToRaster();
}

Raster DrawPanelTop()
{
    Canvas canvas(PanelWidth, Bar);
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, PanelWidth, Bar);
    cairo_pattern_t* p = Rod(0, Bar, true);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The corners, where the bars meet the side bars, carry studs.
    Stud(canvas, Bar / 2.0, Bar / 2.0, 5);
    Stud(canvas, PanelWidth - Bar / 2.0, Bar / 2.0, 5);
    Stud(canvas, PanelWidth / 2.0, Bar / 2.0, 5);
    return canvas.ToRaster();
}
