/*
 * Paints the 800 x 600 opening picture in layers on one canvas: background with sparks, title,
 * item, snake, then two lines of text at the foot. A later layer covers what lies under it, so the
 * order of calls in DrawIntroPicture decides what is in front. The painters share one cairo
 * context, where colour, line width and join stay set from one to the next, so a painter should
 * set what it needs before it draws.
 */
#include <cmath>
#include <vector>

#include "tools/game_data/canvas.h"
#include "tools/game_data/item_art.h"
#include "tools/game_data/pictures.h"
#include "tools/game_data/snake_art.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;

struct Point {
    double x;
    double y;
};

// The snake's spine: a wave across the screen under the title.
Point Spine(double t)
{
    // t runs from 0 at the tail to 1 at the head. The wave makes 1.2 swings about y 385, and its
    // height grows from 28.6 pixels to 52; Spine(1.0) is about (670, 435).
    return {70 + 600 * t, 385 + 52 * std::sin(t * 2.4 * M_PI + 0.6) * (0.55 + 0.45 * t)};
}

void PaintBackground(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    cairo_rectangle(cr, 0, 0, W, H);
    canvas.VerticalGradient(0, FromHex(0x0A1626), H, FromHex(0x050A12));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    canvas.RadialGlow(W / 2.0, 170, 380, FromHex(0x2A5A3A, 0.85), FromHex(0x2A5A3A, 0.0));
    cairo_fill(cr);

    // Far-off sparks, like fireflies.
    Dice dice(20240611);
    for (int i = 0; i < 140; ++i) {
        const double x = dice.Uniform(0, W);
        const double y = dice.Uniform(0, H);
        const double r = dice.Uniform(0.6, 1.8);
        const double a = dice.Uniform(0.25, 0.8);
        // The glow fades out at the same radius as the disc filled with it, so the spark has no
        // hard edge.
        canvas.RadialGlow(x, y, r * 2.5, FromHex(0xF0FFB0, a), FromHex(0xF0FFB0, 0));
        cairo_arc(cr, x, y, r * 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void PaintTitle(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    // A soft shadow, then the letters with a heavy outline and a gold body.
    cairo_save(cr);
    cairo_translate(cr, 5, 7);
    canvas.CentredTextPath("CORVANEL", W / 2.0, 165, 118);
    canvas.SetColour(Colour{0, 0, 0, 0.55});
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // This also undoes the line join, width and source, so they are set again for the letters.
    cairo_restore(cr);

    canvas.CentredTextPath("CORVANEL", W / 2.0, 165, 118);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    canvas.SetColour(FromHex(0x4A1A06));
    // Both strokes are centred on the outline and the fill hides their inner halves, leaving 2.5
    // pixels of orange inside 3.5 pixels of dark rim.
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    canvas.SetColour(FromHex(0xC87818));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 1.0, 1.0, 0.88);
    cairo_pattern_add_color_stop_rgb(body, 0.48, 1.0, 0.86, 0.32);
    cairo_pattern_add_color_stop_rgb(body, 0.52, 1.0, 0.72, 0.10);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 0.86, 0.38, 0.04);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    canvas.FancyText("AN ARCADE SERPENT ADVENTURE", W / 2.0, 252, 20, FromHex(0xD8F8D0), FromHex(0x88D090),
                     FromHex(0x0A2A14), 2.0);
}

void PaintSnake(const Canvas& canvas)
{
    constexpr int Samples = 300;
    std::vector<SpinePoint> spine;
    for (int i = 0; i <= Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        const Point p = Spine(t);
        // The root thickens the body fast near the tail and slowly later: 5 at t 0, 14.5 at a
        // quarter, 24 at the head.
        spine.push_back({p.x, p.y, 5 + 19 * std::sqrt(t)});
    }
    PaintSnakeBody(canvas, spine);
    const Point head = Spine(1.0);
    const Point neck = Spine(0.98);
    // The last stretch of spine gives the heading, here about -0.1 radians, slightly upwards
    // because y grows downwards.
    const double angle = std::atan2(head.y - neck.y, head.x - neck.x);
    PaintSnakeHead(canvas, head.x + 12 * std::cos(angle), head.y + 12 * std::sin(angle), 30, angle, true);
}

}  // namespace

Raster DrawIntroPicture()
{
    Canvas canvas(W, H);
    PaintBackground(canvas);
    PaintTitle(canvas);
    PaintGoodItem(canvas, 0, 752, 360, 52);
    PaintSnake(canvas);
    canvas.FancyText("PRESS SPACE", W / 2.0, 520, 40, FromHex(0xFFFFFF), FromHex(0xFFD060), FromHex(0x3A1606), 3.5);
    canvas.FancyText("THE CORVANEL TEAM", W / 2.0, 574, 14, FromHex(0xB0A070), FromHex(0x807040),
                     FromHex(0x101010), 0);
    return canvas.ToRaster();
}
