/*
 * Paints the walls and items of each world as vector shapes, scaled to the size the caller asks
 * for. The four Paint functions choose colours and shapes by world number and build them from a
 * few helpers: a bevelled block, a line, a dot, a shiny ball and a gem. Later shapes cover earlier
 * ones, so the order of drawing is part of each picture. They all share the canvas's one cairo
 * path, and each shape fills or strokes its path before the next begins.
 */
#include "tools/game_data/item_art.h"

#include <cmath>

namespace {

// The first three colours make the bevel: `face` the middle, `light` the top and left edges,
// `dark` the bottom and right. `detail` is for the marks on top. Rows of the tables are indexed by
// world, so they must stay in step with the switches below.
struct WallColours {
    uint32_t face;
    uint32_t light;
    uint32_t dark;
    uint32_t detail;
};

// Outer walls: the heavy border stone of each world.
const WallColours OuterColours[WorldCount] = {
    {0x447A32, 0x88C456, 0x1E3A14, 0xA0D868},   // mossy hedge stone
    {0x3A72AC, 0x8AC4F0, 0x1E4070, 0xB8E8FF},   // blue coral rock
    {0x68707C, 0xB4BCC8, 0x2C3038, 0xD8DCE4},   // riveted steel
    {0x8A8278, 0xC4BAAC, 0x4A443E, 0xA69C90},   // grey brick
    {0xA04A30, 0xD8784E, 0x5A2216, 0xFFB040},   // volcanic brick, glowing
};

// Inner walls: the lighter obstacles inside the field.
const WallColours InnerColours[WorldCount] = {
    {0xA87440, 0xE0AA70, 0x7A5028, 0x5C3818},   // a log end
    {0x5AB8D8, 0xC8F0FF, 0x2A6A8C, 0xFFFFFF},   // an ice block
    {0xD8A820, 0xFFE070, 0x6A5010, 0x3A3A40},   // a hazard crate
    {0x8C8478, 0xC8C0B0, 0x48423A, 0x5A544C},   // a cracked boulder
    {0x6E6080, 0xA898BC, 0x3A3046, 0xFF7A2A},   // glassy obsidian with lava seams
};

// Works by covering: a dark square, a light shape over its top left half, then the face, which
// hides all but a border `edge` wide. With s = 20 and an edge of 2.4 the face is 15.2 wide. The
// light shape's slanted ends make the mitred corners at top right and bottom left.
void Bevel(const Canvas& canvas, double x, double y, double s, const WallColours& c, double edge)
{
    cairo_t* cr = canvas.Cr();
    canvas.FillRect(x, y, s, s, FromHex(c.dark));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x + s - edge, y + edge);
    cairo_line_to(cr, x + edge, y + s - edge);
    cairo_line_to(cr, x, y + s);
    cairo_close_path(cr);
    canvas.SetColour(FromHex(c.light));
    cairo_fill(cr);
    cairo_rectangle(cr, x + edge, y + edge, s - 2 * edge, s - 2 * edge);
    canvas.SetColour(FromHex(c.face));
    cairo_fill(cr);
}

void Line(const Canvas& canvas, double x0, double y0, double x1, double y1, uint32_t colour, double width)
{
    cairo_move_to(canvas.Cr(), x0, y0);
    cairo_line_to(canvas.Cr(), x1, y1);
    canvas.SetColour(FromHex(colour));
    cairo_set_line_width(canvas.Cr(), width);
    cairo_stroke(canvas.Cr());
}

// cairo joins an arc to the current point with a straight line, so no unfinished path may be left
// when this is called; the fill clears the path again.
void Dot(const Canvas& canvas, double cx, double cy, double r, const Colour& c)
{
    cairo_arc(canvas.Cr(), cx, cy, r, 0, 2 * M_PI);
    canvas.SetColour(c);
    cairo_fill(canvas.Cr());
}

// A shiny ball: dark rim, radial body, white spark.
void ShinyBall(const Canvas& canvas, double cx, double cy, double r, uint32_t light, uint32_t mid, uint32_t dark,
               uint32_t rim)
{
    cairo_t* cr = canvas.Cr();
    // The rim is a larger disc of which the body leaves only the edge showing. It is at least one
    // unit wide, so that small balls keep an outline: radius 5 gets 1, radius 20 gets 2.4.
    Dot(canvas, cx, cy, r + std::max(1.0, r * 0.12), FromHex(rim));
    // The bright end of the gradient is moved up and to the left, so that the ball is lit from the
    // same side as the bevelled walls.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
    const Colour l = FromHex(light), m = FromHex(mid), d = FromHex(dark);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, m.r, m.g, m.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one made here.
    // The context goes on using it until the next source is set.
    cairo_pattern_destroy(p);
    Dot(canvas, cx - r * 0.38, cy - r * 0.42, r * 0.24, FromHex(0xFFFFFF, 0.95));
}

void Apple(const Canvas& canvas, double cx, double cy, double r)
{
    ShinyBall(canvas, cx, cy + r * 0.1, r, 0xFFE0D0, 0xFF6A58, 0xD83A30, 0x6A1410);
    cairo_t* cr = canvas.Cr();
    // The stalk starts inside the ball, whose top is at 0.9 r above the centre, so that no gap
    // shows between them. The minimum width keeps it visible at small sizes.
    Line(canvas, cx, cy - r * 0.7, cx + r * 0.15, cy - r * 1.15, 0x4A2A10, std::max(1.2, r * 0.16));
    // Two curves form the leaf, out along the upper edge and back along the lower to the starting
    // point, so the path needs no closing line.
    cairo_move_to(cr, cx + r * 0.1, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.35, cx + r * 0.95, cy - r * 1.05, cx + r * 0.85, cy - r * 0.95);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.7, cx + r * 0.35, cy - r * 0.72, cx + r * 0.1, cy - r * 0.85);
    canvas.SetColour(FromHex(0x5ADC3A));
    cairo_fill(cr);
}

void Pearl(const Canvas& canvas, double cx, double cy, double r)
{
    ShinyBall(canvas, cx, cy, r, 0xFFFFFF, 0xF4D8F0, 0xB4A0E0, 0x4A52A0);
    // A faint bluish gleam at the lower right, opposite the white spark, sets the pearl apart from
    // a plain ball.
    Dot(canvas, cx + r * 0.3, cy + r * 0.35, r * 0.18, FromHex(0x9AF0FF, 0.8));
}

void GoldCoin(const Canvas& canvas, double cx, double cy, double r)
{
    ShinyBall(canvas, cx, cy, r, 0xFFF6B0, 0xFFDC48, 0xD8A028, 0x5A3408);
    cairo_arc(canvas.Cr(), cx, cy, r * 0.62, 0, 2 * M_PI);
    canvas.SetColour(FromHex(0xC08818));
    cairo_set_line_width(canvas.Cr(), std::max(1.0, r * 0.14));
    cairo_stroke(canvas.Cr());
    // A star stamped in the middle.
    cairo_t* cr = canvas.Cr();
    // Ten corners 36 degrees apart, starting straight up, lie in turn at 0.42 r and 0.18 r, which
    // gives five points. The longer radius stays inside the ring at 0.62 r.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2 == 0) ? r * 0.42 : r * 0.18;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    canvas.SetColour(FromHex(0xFFF0A0));
    cairo_fill(cr);
}

void Gem(const Canvas& canvas, double cx, double cy, double r, uint32_t light, uint32_t mid, uint32_t dark)
{
    cairo_t* cr = canvas.Cr();
    const double top = cy - r * 0.85, girdle = cy - r * 0.25, bottom = cy + r;
    // The outline is needed twice, since stroking uses up the path.
    auto outline = [&] {
        cairo_move_to(cr, cx - r * 0.55, top);
        cairo_line_to(cr, cx + r * 0.55, top);
        cairo_line_to(cr, cx + r, girdle);
        cairo_line_to(cr, cx, bottom);
        cairo_line_to(cr, cx - r, girdle);
        cairo_close_path(cr);
    };
    outline();
    canvas.SetColour(Darker(FromHex(dark), 0.5));
    // The stroke lies half inside and half outside the outline, and the fill that follows covers
    // the inner half: at r = 10 a width of 2.2 shows as a rim of 1.1. Round joins keep the corners
    // from running out into spikes.
    cairo_set_line_width(cr, std::max(1.5, r * 0.22));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    outline();
    canvas.SetColour(FromHex(mid));
    cairo_fill(cr);
    // Facets: a light table on top, a dark right flank.
    cairo_move_to(cr, cx - r * 0.55, top);
    cairo_line_to(cr, cx + r * 0.55, top);
    cairo_line_to(cr, cx + r * 0.3, girdle);
    cairo_line_to(cr, cx - r * 0.3, girdle);
    cairo_close_path(cr);
    canvas.SetColour(FromHex(light));
    cairo_fill(cr);
    // The flank runs from the table's lower right corner out to the girdle and down to the tip.
    // What neither facet covers keeps the middle colour.
    cairo_move_to(cr, cx + r * 0.3, girdle);
    cairo_line_to(cr, cx + r, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_close_path(cr);
    canvas.SetColour(FromHex(dark));
    cairo_fill(cr);
    Dot(canvas, cx - r * 0.3, top + r * 0.2, r * 0.14, FromHex(0xFFFFFF));
}

// PaintBadItem passes `body` for both the middle and the outer colour of its ball, so there are
// only two colours for the ball and one for the spikes.
struct BadColours {
    uint32_t light;
    uint32_t body;
    uint32_t spikes;
};

// Pale and greyish, so that each stands out from its dark ground as
// clearly as the walls do, yet stays well below the good items' brightness.
const BadColours BadPalette[WorldCount] = {
    {0xD4D0D8, 0x7E7882, 0x9A92A0},   // thorny lilac
    {0xD0D4DC, 0x767C86, 0x9098A4},   // deep-sea urchin
    {0xD8D8DA, 0x7C7D80, 0x98999C},   // spiked mine
    {0xD8D4CC, 0x7E7A74, 0x9A958C},   // stone burr
    {0xE0CCC4, 0x84706A, 0xA08880},   // ash-grey ember
};

}  // namespace

// `x` and `y` are the top left corner and `s` the side of the square. `world` indexes the colour
// table directly and so must lie from 0 to WorldCount - 1; the switch's default is no guard
// against other values.
void PaintOuterWall(const Canvas& canvas, int world, double x, double y, double s)
{
    const WallColours& c = OuterColours[world];
    Bevel(canvas, x, y, s, c, s * 0.12);
    // The marks are placed on a grid of 20 by 20 units, so that they keep their places at any
    // size.
    const double u = s / 20.0;
    switch (world) {
    case 0:   // moss tufts on a stone
        Dot(canvas, x + 6 * u, y + 6 * u, 3 * u, FromHex(c.detail, 0.9));
        Dot(canvas, x + 13 * u, y + 12 * u, 2.5 * u, FromHex(c.detail, 0.8));
        Dot(canvas, x + 7 * u, y + 14 * u, 1.6 * u, FromHex(c.dark, 0.8));
        break;
    case 1:   // bubbles in the rock
        Dot(canvas, x + 7 * u, y + 8 * u, 2.2 * u, FromHex(c.detail, 0.7));
        Dot(canvas, x + 13 * u, y + 12 * u, 1.5 * u, FromHex(c.detail, 0.6));
        Dot(canvas, x + 8 * u, y + 14 * u, 1.1 * u, FromHex(c.detail, 0.5));
        break;
    case 2:   // four rivets
        for (double rx : {5.0, 15.0})
            for (double ry : {5.0, 15.0}) {
                // The dark disc is slightly larger and half a unit down and to the right, so that
                // it shows as a shadow beside the rivet.
                Dot(canvas, x + rx * u + 0.5 * u, y + ry * u + 0.5 * u, 1.8 * u, FromHex(c.dark));
                Dot(canvas, x + rx * u, y + ry * u, 1.6 * u, FromHex(c.detail));
            }
        break;
    case 3:   // mortar lines of two brick courses
        Line(canvas, x + 2 * u, y + 10 * u, x + 18 * u, y + 10 * u, c.dark, 1.2 * u);
        // The upper course has its joint in the middle and the lower one at 5 and 15, so that the
        // bricks overlap as in a real wall.
        Line(canvas, x + 10 * u, y + 2 * u, x + 10 * u, y + 10 * u, c.dark, 1.2 * u);
        Line(canvas, x + 5 * u, y + 10 * u, x + 5 * u, y + 18 * u, c.dark, 1.2 * u);
        Line(canvas, x + 15 * u, y + 10 * u, x + 15 * u, y + 18 * u, c.dark, 1.2 * u);
        break;
    default:  // glowing cracks
        cairo_move_to(canvas.Cr(), x + 3 * u, y + 6 * u);
        cairo_line_to(canvas.Cr(), x + 9 * u, y + 9 * u);
        cairo_line_to(canvas.Cr(), x + 11 * u, y + 15 * u);
        cairo_line_to(canvas.Cr(), x + 17 * u, y + 17 * u);
        canvas.SetColour(FromHex(c.detail));
        cairo_set_line_width(canvas.Cr(), 1.4 * u);
        cairo_stroke(canvas.Cr());
        break;
    }
}

// Takes its square and world as PaintOuterWall does. World 0 builds a round shape on a ground of
// its own, while the others start from a bevelled block.
void PaintInnerWall(const Canvas& canvas, int world, double x, double y, double s)
{
    const WallColours& c = InnerColours[world];
    const double u = s / 20.0;
    cairo_t* cr = canvas.Cr();
    switch (world) {
    case 0:   // a sawn log end: bark ring, growth rings
        canvas.FillRect(x, y, s, s, FromHex(0x4A6A24));
        // Discs of 9.8 and 7.8 units leave a ring of bark 2 units wide; the growth rings are then
        // stroked on the lighter wood.
        Dot(canvas, x + s / 2, y + s / 2, 9.8 * u, FromHex(c.dark));
        Dot(canvas, x + s / 2, y + s / 2, 7.8 * u, FromHex(c.light));
        for (double r : {5.8, 3.6, 1.5}) {
            cairo_arc(cr, x + s / 2, y + s / 2, r * u, 0, 2 * M_PI);
            canvas.SetColour(FromHex(c.face));
            cairo_set_line_width(cr, 1.0 * u);
            cairo_stroke(cr);
        }
        break;
    case 2:   // yellow crate with dark hazard stripes
        Bevel(canvas, x, y, s, c, s * 0.1);
        // The clip has to be undone by the restore below, or everything drawn on this canvas
        // afterwards would be cut to this crate. It begins 3 units in and the bevel takes 2, so a
        // yellow frame one unit wide remains.
        cairo_save(cr);
        cairo_rectangle(cr, x + 3 * u, y + 3 * u, 14 * u, 14 * u);
        cairo_clip(cr);
        // Six stripes, from k = -20 to 15, each 3.5 units wide with gaps of the same width. They
        // shift 20 units sideways over a height of 20, so they lean at 45 degrees; the clip trims
        // the ends. All go into one path and are filled together.
        for (double k = -20; k < 20; k += 7) {
            cairo_move_to(cr, x + (k)*u, y + 20 * u);
            cairo_line_to(cr, x + (k + 20) * u, y);
            cairo_line_to(cr, x + (k + 23.5) * u, y);
            cairo_line_to(cr, x + (k + 3.5) * u, y + 20 * u);
            cairo_close_path(cr);
        }
        canvas.SetColour(FromHex(c.detail));
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    default:
        Bevel(canvas, x, y, s, c, s * 0.14);
        if (world == 1) {   // shine across the ice
            Line(canvas, x + 5 * u, y + 12 * u, x + 12 * u, y + 5 * u, c.detail, 1.6 * u);
            Line(canvas, x + 9 * u, y + 15 * u, x + 15 * u, y + 9 * u, c.detail, 1.0 * u);
        } else if (world == 3) {   // a crack through the boulder
            cairo_move_to(cr, x + 6 * u, y + 3 * u);
            cairo_line_to(cr, x + 9 * u, y + 9 * u);
            cairo_line_to(cr, x + 7 * u, y + 13 * u);
            cairo_line_to(cr, x + 11 * u, y + 17 * u);
            canvas.SetColour(FromHex(c.detail));
            cairo_set_line_width(cr, 1.3 * u);
            cairo_stroke(cr);
        } else {   // lava seams in obsidian
            Line(canvas, x + 3 * u, y + 14 * u, x + 10 * u, y + 9 * u, c.detail, 1.4 * u);
            Line(canvas, x + 10 * u, y + 9 * u, x + 16 * u, y + 11 * u, c.detail, 1.2 * u);
        }
        break;
    }
}

// `cx` and `cy` are the centre here, not a corner. The radius of 0.36 of the size leaves room for
// parts that reach beyond it: the apple's stalk ends 1.15 r above the centre, about 0.41 of the
// size.
void PaintGoodItem(const Canvas& canvas, int world, double cx, double cy, double size)
{
    const double r = size * 0.36;
    switch (world) {
    case 0: Apple(canvas, cx, cy, r); break;
    case 1: Pearl(canvas, cx, cy, r); break;
    case 2: GoldCoin(canvas, cx, cy, r); break;
    case 3: Gem(canvas, cx, cy, r * 1.05, 0xD0FFE0, 0x48F088, 0x28A858); break;
    default: Gem(canvas, cx, cy, r * 1.05, 0xFFFAB0, 0xFFA020, 0xC04008); break;
    }
}

// Drawn from the back forwards: a star of spikes, the ball over its middle, then the face. The
// centre and size are given as for PaintGoodItem.
void PaintBadItem(const Canvas& canvas, int world, double cx, double cy, double size)
{
    cairo_t* cr = canvas.Cr();
    const BadColours& c = BadPalette[world];
    const double r = size * 0.3;
    // Spikes all round.
    constexpr int Spikes = 10;
    for (int i = 0; i < Spikes; ++i) {
        const double a = i * 2 * M_PI / Spikes;
        // Halfway to the next spike, 18 degrees on. The valley there lies at 0.9 r, inside the
        // ball, so that the spikes seem to grow out of it.
        const double b = a + M_PI / Spikes;
        const double outer = size * 0.49;
        if (i == 0)
            cairo_move_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
        else
            cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
        cairo_line_to(cr, cx + r * 0.9 * std::cos(b), cy + r * 0.9 * std::sin(b));
    }
    cairo_close_path(cr);
    canvas.SetColour(FromHex(c.spikes));
    // The path is kept so that the lighter edge follows the same spikes. It has a minimum width so
    // that it does not vanish on small items.
    cairo_fill_preserve(cr);
    canvas.SetColour(Lighter(FromHex(c.spikes), 0.25));
    cairo_set_line_width(cr, std::max(0.9, size * 0.05));
    cairo_stroke(cr);
    // With the same colour in the middle and at the edge, the shading ends halfway out and the
    // rest is flat, which makes the ball duller than the good items.
    ShinyBall(canvas, cx, cy, r, c.light, c.body, c.body, 0x403840);
    // Angry red eyes, slanting down towards the middle.
    for (int side : {-1, 1}) {
        // `side` mirrors every horizontal offset, so one set of numbers draws both eyes. At size
        // 20, r is 6 and the inner corners lie 0.72 either side of the centre, which keeps the
        // eyes apart.
        const double ex = cx + side * r * 0.42;
        const double ey = cy + r * 0.05;
        cairo_move_to(cr, ex + side * r * 0.32, ey - r * 0.3);
        cairo_line_to(cr, ex - side * r * 0.3, ey - r * 0.02);
        cairo_line_to(cr, ex + side * r * 0.05, ey + r * 0.3);
        cairo_close_path(cr);
        canvas.SetColour(FromHex(0xE8241A));
        cairo_fill(cr);
    }
    Dot(canvas, cx + r * 0.0, cy + r * 0.62, r * 0.12, FromHex(0xFF6A3A, 0.9));
}
