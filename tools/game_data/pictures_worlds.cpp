/*
 * Paints one of five world backgrounds and hands it back as a Raster. DrawWorldBackground makes a
 * fresh canvas and passes it to one painter, which covers it with a gradient, layers its details
 * on top and ends with a vignette that darkens everything drawn before. The painters share one
 * cairo context, so line width and source colour carry over from step to step and must be set
 * before a stroke or fill depends on them. Each painter seeds its own Dice with a fixed number and
 * draws from it in sequence, so an extra draw in the middle shifts all the random details after
 * it.
 */
#include <cmath>

#include "tools/game_data/canvas.h"
#include "tools/game_data/pictures.h"

// The five world backgrounds, 400 x 300; the game shows every pixel as a
// 2 x 2 block behind the playfield. They stay dim and low in contrast, so
// that the snake, the walls and the items stand out on them.

namespace {

// Some loops below rely on this size without naming it: the 24 ripple rows of Water, 13 pixels
// apart, start at 0 to 299 and so just cover a height of 300.
constexpr int W = 400;
constexpr int H = 300;

// Covers the whole canvas with opaque colour, so it has to come first in a painter. The rectangle
// is the path and the gradient the source; cairo_fill uses both and then clears the path for the
// next shape.
void Base(const Canvas& canvas, uint32_t top, uint32_t bottom)
{
    cairo_rectangle(canvas.Cr(), 0, 0, W, H);
    canvas.VerticalGradient(0, FromHex(top), H, FromHex(bottom));
    cairo_fill(canvas.Cr());
}

// Darkens towards the edges, from clear at the centre to `strength` at 300 pixels. The centre
// (160, 150) lies left of the middle, so the right side gets darker: a right-hand corner is about
// 283 pixels away, a left-hand one only about 219.
void Vignette(const Canvas& canvas, double strength)
{
    cairo_rectangle(canvas.Cr(), 0, 0, W, H);
    canvas.RadialGlow(W * 0.4, H / 2.0, 300, Colour{0, 0, 0, 0}, Colour{0, 0, 0, strength});
    cairo_fill(canvas.Cr());
}

// Soft blotches that break up the flat ground.
void Blotches(const Canvas& canvas, Dice& dice, int count, uint32_t colour, double alpha, double minR, double maxR)
{
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 20 pixels outside the picture, so that blotches also run over the
        // edges instead of leaving a plain border.
        const double x = dice.Uniform(-20, W + 20);
        const double y = dice.Uniform(-20, H + 20);
        const double r = dice.Uniform(minR, maxR);
        // The glow fades to alpha 0 at exactly the radius of the circle filled below, so no hard
        // rim shows. Where blotches overlap, their tints add up.
        canvas.RadialGlow(x, y, r, FromHex(colour, alpha), FromHex(colour, 0));
        cairo_arc(canvas.Cr(), x, y, r, 0, 2 * M_PI);
        cairo_fill(canvas.Cr());
    }
}

void Flora(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    Dice dice(101);
    Base(canvas, 0x24301A, 0x1A2212);
    Blotches(canvas, dice, 40, 0x3A4A1E, 0.35, 20, 60);
    Blotches(canvas, dice, 25, 0x14180C, 0.4, 15, 45);
    // Fallen leaves.
    for (int i = 0; i < 170; ++i) {
        const double x = dice.Uniform(0, W);
        const double y = dice.Uniform(0, H);
        // Half a turn is enough, because an ellipse looks the same after turning by pi.
        const double a = dice.Uniform(0, M_PI);
        const double len = dice.Uniform(4, 8);
        const uint32_t shades[] = {0x4A5A24, 0x5A4A22, 0x3C4C20, 0x604020};
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // `len` is half the leaf's length, since it scales a circle of radius 1: a `len` of 6
        // gives a leaf 12 pixels long and 5.4 wide.
        cairo_scale(cr, len, len * 0.45);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path keeps the turned and stretched shape, because cairo transforms points as they
        // are added; restoring here only resets the coordinates for what follows.
        cairo_restore(cr);
        canvas.SetColour(FromHex(shades[dice.Below(4)], dice.Uniform(0.25, 0.5)));
        cairo_fill(cr);
    }
    // Grass tufts.
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 120; ++i) {
        const double x = dice.Uniform(0, W);
        const double y = dice.Uniform(0, H);
        // Three blades from one root, leaning 2.5 pixels left, straight up and 2.5 pixels right.
        // They form a single path, so one stroke paints them and the shared root does not become
        // denser.
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + b * 2.5, y - dice.Uniform(3, 6));
        }
        canvas.SetColour(FromHex(0x5A7A2C, 0.35));
        cairo_stroke(cr);
    }
    // A few small pale flowers.
    for (int i = 0; i < 30; ++i) {
        const double x = dice.Uniform(0, W);
        const double y = dice.Uniform(0, H);
        canvas.SetColour(FromHex(i % 2 ? 0xC8B870 : 0xB890B0, 0.16));
        // Four petals of radius 1.0 sit a quarter turn apart at 1.3 from the centre, which leaves
        // the very middle of the flower uncovered.
        for (int p = 0; p < 4; ++p) {
            cairo_arc(cr, x + 1.3 * std::cos(p * M_PI / 2), y + 1.3 * std::sin(p * M_PI / 2), 1.0, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    Vignette(canvas, 0.35);
}

void Water(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    Dice dice(202);
    Base(canvas, 0x0E2E4E, 0x081A30);
    Blotches(canvas, dice, 30, 0x1A4A6A, 0.35, 20, 70);
    // Light ripples from the surface.
    cairo_set_line_width(cr, 1.2);
    for (int row = 0; row < 24; ++row) {
        // The random offset of up to 6 keeps the rows from looking ruled; neighbouring rows start
        // between 7 and 19 pixels apart.
        const double y0 = row * 13 + dice.Uniform(0, 6);
        const double phase = dice.Uniform(0, 2 * M_PI);
        for (double x = 0; x <= W; x += 4) {
            // Two sines of different wavelength give an uneven wave that stays within 5 pixels of
            // y0. The one random phase shifts both of them.
            const double y = y0 + 3 * std::sin(x / 17 + phase) + 2 * std::sin(x / 7 + phase * 2);
            if (x == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        canvas.SetColour(FromHex(0x6AB4E0, 0.08));
        cairo_stroke(cr);
    }
    // Rising bubbles.
    for (int i = 0; i < 60; ++i) {
        const double x = dice.Uniform(0, W);
        const double y = dice.Uniform(0, H);
        const double r = dice.Uniform(1.2, 3.5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        canvas.SetColour(FromHex(0xA0DAFF, 0.22));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    Vignette(canvas, 0.4);
}

void Metal(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    Dice dice(303);
    Base(canvas, 0x262C34, 0x1A1E24);
    constexpr double Plate = 50;
    for (double y = 0; y < H; y += Plate) {
        for (double x = 0; x < W; x += Plate) {
            // One value per plate, added to all three channels, changes the brightness of the
            // plate but hardly its hue.
            const double shade = dice.Uniform(-0.04, 0.04);
            // The face is inset by one pixel on each side to leave room for the edge lines: light
            // ones at the top and left, dark ones at the bottom and right, which makes the plate
            // look raised.
            canvas.FillRect(x + 1, y + 1, Plate - 2, Plate - 2, Colour{0.5 + shade, 0.55 + shade, 0.62 + shade, 0.07});
            canvas.FillRect(x, y, Plate, 1, FromHex(0x8A96A8, 0.12));
            canvas.FillRect(x, y, 1, Plate, FromHex(0x8A96A8, 0.12));
            canvas.FillRect(x, y + Plate - 1, Plate, 1, FromHex(0x000000, 0.25));
            canvas.FillRect(x + Plate - 1, y, 1, Plate, FromHex(0x000000, 0.25));
            // Rivets sit 5 pixels in from both edges at each corner, so at 5 and 45 within a plate
            // of 50.
            for (double rx : {5.0, Plate - 5})
                for (double ry : {5.0, Plate - 5}) {
                    cairo_arc(cr, x + rx, y + ry, 1.4, 0, 2 * M_PI);
                    canvas.SetColour(FromHex(0x9AA4B4, 0.22));
                    cairo_fill(cr);
                }
        }
    }
    // Brushed streaks.
    for (int i = 0; i < 160; ++i) {
        const double x = dice.Uniform(0, W);
        const double y = dice.Uniform(0, H);
        canvas.FillRect(x, y, dice.Uniform(6, 20), 0.7, FromHex(0xC0CAD8, 0.05));
    }
    Vignette(canvas, 0.4);
}

void Stone(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    Dice dice(404);
    Base(canvas, 0x2A2622, 0x1E1A18);
    // Cobbles laid in rough rows.
    for (double y = 0; y < H + 20; y += 18) {
        // Each row starts up to 20 pixels left of the picture, so that the joints of neighbouring
        // rows do not line up.
        const double shift = dice.Uniform(0, 20);
        // The step is drawn anew after each cobble. With 20 to 28 pixels between centres and
        // cobbles 18 to 24 wide, some touch or overlap and others leave a gap of ground.
        for (double x = -shift; x < W + 20; x += dice.Uniform(20, 28)) {
            const double w = dice.Uniform(9, 12);
            const double h = dice.Uniform(6.5, 8.5);
            const double tone = dice.Uniform(0.0, 1.0);
            cairo_save(cr);
            cairo_translate(cr, x, y + dice.Uniform(-2, 2));
            cairo_scale(cr, w, h);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restored before the stroke, or the outline would be stretched along with the cobble
            // instead of being one pixel wide all round.
            cairo_restore(cr);
            canvas.SetColour(Mix(FromHex(0x3A342E), FromHex(0x46403A), tone));
            cairo_fill_preserve(cr);
            canvas.SetColour(FromHex(0x141210, 0.5));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // Here the blotches come after the details, so they shade the cobbles as well as the ground.
    Blotches(canvas, dice, 30, 0x100E0C, 0.35, 20, 60);
    Vignette(canvas, 0.4);
}

void Fire(const Canvas& canvas)
{
    cairo_t* cr = canvas.Cr();
    Dice dice(505);
    Base(canvas, 0x2C120C, 0x1C0A08);
    Blotches(canvas, dice, 30, 0x4A1A0C, 0.4, 20, 60);
    // Cooling cracks with a faint glow.
    for (int i = 0; i < 36; ++i) {
        double x = dice.Uniform(0, W);
        double y = dice.Uniform(0, H);
        cairo_move_to(cr, x, y);
        // A random walk of five steps, each at most 14 pixels along either axis, so a crack strays
        // no more than 70 pixels from its start that way.
        for (int s = 0; s < 5; ++s) {
            x += dice.Uniform(-14, 14);
            y += dice.Uniform(-14, 14);
            cairo_line_to(cr, x, y);
        }
        canvas.SetColour(FromHex(0xFF6A1A, 0.10));
        cairo_set_line_width(cr, 3);
        // The path is preserved so that the thin bright core runs exactly along the middle of the
        // wide faint glow; the second stroke then clears it.
        cairo_stroke_preserve(cr);
        canvas.SetColour(FromHex(0xFFA040, 0.16));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    // Drifting embers.
    for (int i = 0; i < 50; ++i) {
        cairo_arc(cr, dice.Uniform(0, W), dice.Uniform(0, H), dice.Uniform(0.6, 1.4), 0, 2 * M_PI);
        canvas.SetColour(FromHex(0xFFB050, dice.Uniform(0.15, 0.35)));
        cairo_fill(cr);
    }
    Vignette(canvas, 0.4);
}

}  // namespace

Raster DrawWorldBackground(int world)
{
    Canvas canvas(W, H);
    switch (world) {
    case 0: Flora(canvas); break;
    case 1: Water(canvas); break;
    case 2: Metal(canvas); break;
    case 3: Stone(canvas); break;
    // World 4 lands here, and so does any number outside 0 to 4, so a picture always comes back.
    default: Fire(canvas); break;
    }
    return canvas.ToRaster();
}
