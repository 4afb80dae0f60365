/*
 * Draws the snake from circles and small paths whose sizes are all fractions of a radius, so that
 * the same code serves small sprites and large pictures. Single segments and the head share one
 * shaded ball, while the long body shades its own overlapping discs in the same colours. Parts are
 * painted from back to front, each covering some of the last, so the order of the calls shapes the
 * result. Lower limits on line widths and small dots keep them visible at small radii.
 */
#include "tools/game_data/snake_art.h"

#include <cmath>

namespace {

const Colour Highlight = FromHex(0xC8F56A);
const Colour Scale = FromHex(0x45B22E);
const Colour Shade = FromHex(0x1E6416);
const Colour Rim = FromHex(0x103C0C);
const Colour Diamond = FromHex(0xFFD23C);

// A full disc in the rim colour lies under a smaller shaded one, which leaves a dark ring 0.14 of
// the radius wide, or 1.4 pixels at radius 10. The bright spot sits up and to the left in the
// current coordinates, so the caller's transformation moves it too.
void PaintScaledBall(const Canvas& canvas, double cx, double cy, double r)
{
    cairo_t* cr = canvas.Cr();
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    canvas.SetColour(Rim);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 0.92);
    cairo_pattern_add_color_stop_rgb(p, 0.0, Highlight.r, Highlight.g, Highlight.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, Scale.r, Scale.g, Scale.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, Shade.r, Shade.g, Shade.b);
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
}

}  // namespace

void PaintSnakeSegment(const Canvas& canvas, double cx, double cy, double r)
{
    cairo_t* cr = canvas.Cr();
    PaintScaledBall(canvas, cx, cy, r);

    // The golden diamond along the back.
    const double d = r * 0.42;
    cairo_move_to(cr, cx, cy - d);
    cairo_line_to(cr, cx + d * 0.8, cy);
    cairo_line_to(cr, cx, cy + d);
    cairo_line_to(cr, cx - d * 0.8, cy);
    cairo_close_path(cr);
    canvas.SetColour(Darker(Diamond, 0.55));
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    // The outline is stroked first and the fill then covers its inner half, so the gold keeps its
    // full size and only the outer half stays dark.
    cairo_stroke_preserve(cr);
    canvas.SetColour(Diamond);
    cairo_fill(cr);
    cairo_arc(cr, cx - d * 0.15, cy - d * 0.3, d * 0.22, 0, 2 * M_PI);
    canvas.SetColour(FromHex(0xFFF6C8));
    cairo_fill(cr);
}

void PaintSnakeBody(const Canvas& canvas, const std::vector<SpinePoint>& spine)
{
    cairo_t* cr = canvas.Cr();
    // All rims are painted before any shading. Done point by point, each rim would cut a dark arc
    // across the disc before it; this way only the outer contour of the tube stays dark.
    for (const SpinePoint& p : spine) {
        cairo_arc(cr, p.x, p.y, p.r, 0, 2 * M_PI);
        canvas.SetColour(Rim);
        cairo_fill(cr);
    }
    for (const SpinePoint& p : spine) {
        cairo_pattern_t* g = cairo_pattern_create_radial(p.x - p.r * 0.3, p.y - p.r * 0.45, p.r * 0.1, p.x, p.y, p.r);
        cairo_pattern_add_color_stop_rgb(g, 0.0, Highlight.r, Highlight.g, Highlight.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, Scale.r, Scale.g, Scale.b);
        cairo_pattern_add_color_stop_rgb(g, 1.0, Shade.r, Shade.g, Shade.b);
        cairo_arc(cr, p.x, p.y, p.r * 0.86, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Diamonds along the back, about one body width apart.
    double travelled = 0;
    // The first diamond waits until one radius has been travelled; an empty spine has no front to
    // ask.
    double nextMark = spine.empty() ? 0 : spine.front().r;
    // Both end points are skipped because the direction needs a neighbour on either side. Writing
    // i + 1 < size() also avoids the unsigned wrap of size() - 1 on an empty spine.
    for (size_t i = 1; i + 1 < spine.size(); ++i) {
        travelled += std::hypot(spine[i].x - spine[i - 1].x, spine[i].y - spine[i - 1].y);
        if (travelled < nextMark)
            continue;
        // Counted from where this diamond landed, so the gap is at least 1.5 radii. With radius 10
        // and points 4 apart, diamonds fall at 12, 28 and 44.
        nextMark = travelled + spine[i].r * 1.5;
        const double angle = std::atan2(spine[i + 1].y - spine[i - 1].y, spine[i + 1].x - spine[i - 1].x);
        const double d = spine[i].r * 0.5;
        cairo_save(cr);
        cairo_translate(cr, spine[i].x, spine[i].y);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, -d, 0);
        cairo_line_to(cr, 0, -d * 0.75);
        cairo_line_to(cr, d, 0);
        cairo_line_to(cr, 0, d * 0.75);
        cairo_close_path(cr);
        cairo_restore(cr);
        canvas.SetColour(Darker(Diamond, 0.55));
        cairo_set_line_width(cr, std::max(1.0, spine[i].r * 0.12));
        cairo_stroke_preserve(cr);
        canvas.SetColour(Diamond);
        cairo_fill(cr);
    }
}

void PaintSnakeHead(const Canvas& canvas, double cx, double cy, double r, double angle, bool tongue)
{
    cairo_t* cr = canvas.Cr();
    // (fx, fy) points ahead and (sx, sy) to the side, with y growing downwards. Looking up, at
    // -pi/2, they are (0, -1) and (1, 0), and every feature below is placed with them.
    const double fx = std::cos(angle);
    const double fy = std::sin(angle);
    const double sx = -fy;   // to the head's right
    const double sy = fx;

    if (tongue) {
        // The root lies at 0.9 r, just inside the front of the head at 0.92 r. The head is painted
        // afterwards and hides it.
        const double bx = cx + fx * r * 0.9;
        const double by = cy + fy * r * 0.9;
        const double tx = cx + fx * r * 1.55;
        const double ty = cy + fy * r * 1.55;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, tx, ty);
        cairo_line_to(cr, tx + (fx + sx) * r * 0.3, ty + (fy + sy) * r * 0.3);
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx + (fx - sx) * r * 0.3, ty + (fy - sy) * r * 0.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, std::max(1.2, r * 0.13));
        canvas.SetColour(FromHex(0xE8283C));
        cairo_stroke(cr);
    }

    // A slightly flattened head, wider than it is long.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Applied before the rotation, so the flattening always runs along the direction of view,
    // whatever the angle.
    cairo_scale(cr, 0.92, 1.0);
    PaintScaledBall(canvas, 0, 0, r);
    cairo_restore(cr);

    // Nostrils towards the front.
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + fx * r * 0.62 + sx * side * r * 0.2, cy + fy * r * 0.62 + sy * side * r * 0.2,
                  std::max(0.6, r * 0.07), 0, 2 * M_PI);
        canvas.SetColour(Rim);
        cairo_fill(cr);
    }
    // Two big eyes: white, dark pupil looking ahead, a spark of light.
    for (int side : {-1, 1}) {
        const double ex = cx + fx * r * 0.12 + sx * side * r * 0.45;
        const double ey = cy + fy * r * 0.12 + sy * side * r * 0.45;
        const double er = r * 0.3;
        cairo_arc(cr, ex, ey, er + std::max(0.8, r * 0.06), 0, 2 * M_PI);
        canvas.SetColour(Rim);
        cairo_fill(cr);
        cairo_arc(cr, ex, ey, er, 0, 2 * M_PI);
        canvas.SetColour(FromHex(0xFFFFF0));
        cairo_fill(cr);
        // The pupil reaches 0.3 + 0.62 = 0.92 of the eye's radius, so it stays within the white.
        cairo_arc(cr, ex + fx * er * 0.3, ey + fy * er * 0.3, er * 0.62, 0, 2 * M_PI);
        canvas.SetColour(FromHex(0x100C18));
        cairo_fill(cr);
        // Mostly a fixed shift up and to the left on the picture, so the spark keeps its side when
        // the head turns.
        cairo_arc(cr, ex + fx * er * 0.1 - er * 0.25, ey + fy * er * 0.1 - er * 0.25, er * 0.2, 0, 2 * M_PI);
        canvas.SetColour(FromHex(0xFFFFFF));
        cairo_fill(cr);
    }
}
