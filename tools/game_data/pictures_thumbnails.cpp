/*
 * Draws small scenes with cairo and gathers them into one sheet, six cards in the upper row and
 * five in the lower. DrawThumbnailSheet gives each card its own canvas, runs the scene for that
 * index, lets TitleBand write over the bottom, and pastes the result into its cell. Scenes begin
 * with Sky, which covers the whole card, and then work from back to front. Within a card the cairo
 * state carries over from one step to the next, TitleBand included, so a setting such as a dash
 * must be put back.
 */
#include <cmath>
#include <functional>

#include "screens/more_games_list.h"
#include "tools/game_data/canvas.h"
#include "tools/game_data/pictures.h"

// Eleven 100 x 75 title cards of the team's other games: a small scene and
// the title on a dark band along the bottom.

namespace {

constexpr int TW = 100;
constexpr int TH = 75;

void Sky(const Canvas& c, uint32_t top, uint32_t bottom)
{
    cairo_rectangle(c.Cr(), 0, 0, TW, TH);
    c.VerticalGradient(0, FromHex(top), TH, FromHex(bottom));
    cairo_fill(c.Cr());
}

void Disc(const Canvas& c, double x, double y, double r, const Colour& col)
{
    // An arc is joined by a line to any open path, so Disc and Ball count on the previous shape
    // having been filled or stroked without keeping its path.
    cairo_arc(c.Cr(), x, y, r, 0, 2 * M_PI);
    c.SetColour(col);
    cairo_fill(c.Cr());
}

void Ball(const Canvas& c, double x, double y, double r, uint32_t light, uint32_t dark)
{
    // The light sits up and to the left. The far edge of the ball is about 1.57 r from that point,
    // beyond the glow's 1.4 r, so the lower right is darkest.
    c.RadialGlow(x - r * 0.4, y - r * 0.4, r * 1.4, FromHex(light), FromHex(dark));
    cairo_arc(c.Cr(), x, y, r, 0, 2 * M_PI);
    cairo_fill(c.Cr());
}

// Centres stop at y 58 and radii at 0.9, which keeps the stars above the title band at y 59.
void Stars(const Canvas& c, uint32_t seed, int count)
{
    Dice dice(seed);
    for (int i = 0; i < count; ++i)
        Disc(c, dice.Uniform(0, TW), dice.Uniform(0, 58), dice.Uniform(0.3, 0.9), FromHex(0xFFFFFF, dice.Uniform(0.4, 1)));
}

// The rim is cut into two equal steps per tooth, even ones at full radius and odd ones at 0.78 of
// it. With 10 teeth that is 20 steps of 18 degrees. The first line of a step is the flank, the
// second the top or the gap.
void Gear(const Canvas& c, double x, double y, double r, int teeth, const Colour& col)
{
    cairo_t* cr = c.Cr();
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth;
        const double a1 = (i + 1) * M_PI / teeth;
        const double rr = (i % 2 == 0) ? r : r * 0.78;
        if (i == 0)
            cairo_move_to(cr, x + rr * std::cos(a0), y + rr * std::sin(a0));
        cairo_line_to(cr, x + rr * std::cos(a0), y + rr * std::sin(a0));
        cairo_line_to(cr, x + rr * std::cos(a1), y + rr * std::sin(a1));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the rim, so under cairo's default winding rule the
    // two cancel and the middle stays open.
    cairo_arc_negative(cr, x, y, r * 0.3, 2 * M_PI, 0);
    c.SetColour(col);
    cairo_fill(cr);
}

void SilkstarOrbit(const Canvas& c)
{
    Sky(c, 0x0A0A2A, 0x1A1040);
    Stars(c, 11, 40);
    const double px[] = {22, 70, 48, 85};
    const double py[] = {20, 16, 46, 44};
    cairo_set_line_width(c.Cr(), 0.7);
    // The six links between the four balls form one path with one stroke, so their see-through
    // colour does not build up where they cross. The balls come later and hide the ends.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            cairo_move_to(c.Cr(), px[i], py[i]);
            cairo_line_to(c.Cr(), px[j], py[j]);
        }
    c.SetColour(FromHex(0xE0E8FF, 0.8));
    cairo_stroke(c.Cr());
    Ball(c, px[0], py[0], 9, 0xFFC080, 0x8A3A10);
    Ball(c, px[1], py[1], 6, 0x9AF0A0, 0x1A6A3A);
    Ball(c, px[2], py[2], 7, 0xA0C0FF, 0x2A3A9A);
    Ball(c, px[3], py[3], 4, 0xFFA0E0, 0x7A2A6A);
    Disc(c, 58, 31, 2.5, FromHex(0xFFE060));
}

void TidepoolShuffle(const Canvas& c)
{
    Sky(c, 0x5AC8E0, 0xE8D090);
    cairo_rectangle(c.Cr(), 0, 30, TW, 45);
    c.VerticalGradient(30, FromHex(0xE8D090), 75, FromHex(0xC8A060));
    cairo_fill(c.Cr());
    cairo_save(c.Cr());
    cairo_translate(c.Cr(), 62, 42);
    cairo_scale(c.Cr(), 30, 11);
    cairo_arc(c.Cr(), 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but a colour set before it would not, so the colour follows.
    // The unit circle has become an ellipse 60 wide and 22 high.
    cairo_restore(c.Cr());
    c.SetColour(FromHex(0x2A90C0));
    cairo_fill(c.Cr());
    for (int i = 0; i < 3; ++i) {
        const double x = 18 + i * 15, y = 50 - (i % 2) * 6;
        Disc(c, x, y, 5, FromHex(0xE03A20));
        Disc(c, x - 6, y - 3, 2.2, FromHex(0xE03A20));
        Disc(c, x + 6, y - 3, 2.2, FromHex(0xE03A20));
        Disc(c, x - 2, y - 3, 1.2, FromHex(0x101010));
        Disc(c, x + 2, y - 3, 1.2, FromHex(0x101010));
    }
    Ball(c, 80, 30, 5, 0xA0A0A0, 0x404040);
}

void MothlightGarden(const Canvas& c)
{
    Sky(c, 0x0A1430, 0x142A20);
    c.RadialGlow(70, 22, 30, FromHex(0xFFE890, 0.7), FromHex(0xFFE890, 0));
    // Painting the whole card is harmless here, as the glow is fully transparent from 30 pixels
    // outwards.
    cairo_paint(c.Cr());
    c.FillRect(68, 26, 4, 40, FromHex(0x303840));
    Disc(c, 70, 22, 6, FromHex(0xFFF4C0));
    for (int i = 0; i < 6; ++i)
        Disc(c, 8 + i * 16, 58, 7, FromHex(0x1A4A2A));
    cairo_t* cr = c.Cr();
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // The scale comes last so that the circle is stretched first and turned afterwards; the
        // other way round the wing would be skewed. The sign of side mirrors the two wings, their
        // tops leaning apart.
        cairo_translate(cr, 38 + side * 5, 30);
        cairo_rotate(cr, side * 0.5);
        cairo_scale(cr, 6, 9);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        c.SetColour(FromHex(0xE8D0A0));
        cairo_fill(cr);
    }
    c.FillRect(37, 25, 2, 12, FromHex(0x5A4030));
}

void CogwindCity(const Canvas& c)
{
    Sky(c, 0xF08A40, 0x6A2A50);
    for (int i = 0; i < 6; ++i) {
        // The remainder gives uneven but fixed heights: 18, 32, 23, 37, 28 and 19. The 17 added
        // below carries each block from y 58 down to the card's edge at 75.
        const double h = 18 + (i * 37 % 23);
        c.FillRect(i * 17, 58 - h, 13, h + 17, FromHex(0x2A1A30));
    }
    Gear(c, 32, 26, 15, 10, FromHex(0xD8A040));
    Gear(c, 57, 36, 10, 8, FromHex(0xB08030));
    Gear(c, 75, 20, 8, 7, FromHex(0xE8C060));
}

void PebblecrushQuarry(const Canvas& c)
{
    Sky(c, 0x6A5040, 0x3A2A20);
    const uint32_t colours[] = {0xE04040, 0x40A0E0, 0x50C050, 0xE0C040, 0xB060D0};
    Dice dice(55);
    // Rows end at y 52 with radius 4.6, just clear of the title band. The number given to Below
    // has to match the count of colours.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col)
            Ball(c, 9 + col * 12, 8 + row * 11, 4.6, 0xFFFFFF, colours[dice.Below(5)]);
}

void Cinderhop(const Canvas& c)
{
    Sky(c, 0x2A0A10, 0x6A1A10);
    cairo_t* cr = c.Cr();
    cairo_rectangle(cr, 0, 46, TW, 29);
    c.VerticalGradient(46, FromHex(0xFFC030), 75, FromHex(0xD02010));
    cairo_fill(cr);
    Dice dice(66);
    for (int i = 0; i < 8; ++i)
        Disc(c, dice.Uniform(0, TW), dice.Uniform(49, 58), dice.Uniform(1, 2.5), FromHex(0xFFF0A0, 0.8));
    // Stepping stones, a glow on their lower edge.
    for (int i = 0; i < 4; ++i) {
        // Stones alternate between y 44 and 34. The lower ones reach y 51, into the lava that
        // begins at 46, so they are drawn after it.
        const double x = 4 + i * 25, y = 44 - (i % 2) * 10;
        c.RoundedRectPath(x, y, 18, 7, 3);
        c.VerticalGradient(y, FromHex(0x6A5A5A), y + 7, FromHex(0xC0401A));
        cairo_fill(cr);
    }
    // The hopper in mid-leap, with the arc of its jump.
    cairo_move_to(cr, 13, 36);
    cairo_curve_to(cr, 20, 8, 34, 6, 40, 14);
    c.SetColour(FromHex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, (const double[]){2, 2}, 2, 0);
    cairo_stroke(cr);
    // The dash would otherwise stay on and break up the frame that TitleBand strokes on this same
    // context.
    cairo_set_dash(cr, nullptr, 0, 0);
    Ball(c, 46, 18, 6, 0xC0F8FF, 0x2080C0);
    Disc(c, 48, 16, 1.6, FromHex(0x101020));
    Disc(c, 44, 16, 1.6, FromHex(0x101020));
}

void GlacierSkids(const Canvas& c)
{
    Sky(c, 0xE8FAFF, 0xA8D8F0);
    cairo_t* cr = c.Cr();
    // Maze walls of ice.
    const double walls[][4] = {{6, 6, 40, 7}, {6, 6, 7, 40}, {30, 22, 7, 30}, {52, 6, 42, 7},
                               {70, 22, 7, 34}, {46, 40, 26, 7}};
    for (const auto& w : walls) {
        c.RoundedRectPath(w[0], w[1], w[2], w[3], 2);
        c.VerticalGradient(w[1], FromHex(0xFFFFFF), w[1] + w[3], FromHex(0x7AC0E8));
        cairo_fill_preserve(cr);
        c.SetColour(FromHex(0x3A7AB0));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Skate tracks and the skater.
    cairo_move_to(cr, 14, 54);
    cairo_curve_to(cr, 24, 58, 40, 30, 52, 30);
    c.SetColour(FromHex(0x5A9AC8, 0.7));
    cairo_stroke(cr);
    // Larger discs go first, since the later ones lie on top of them.
    Disc(c, 56, 28, 6.5, FromHex(0x1A2030));
    Disc(c, 56, 30, 4.2, FromHex(0xFFFFFF));
    Disc(c, 54, 25, 1.2, FromHex(0xFFFFFF));
    Disc(c, 58, 25, 1.2, FromHex(0xFFFFFF));
    Disc(c, 56, 28, 1.3, FromHex(0xFF9A20));
}

void KitewindRooftops(const Canvas& c)
{
    Sky(c, 0x60B0F0, 0xC0E4FF);
    cairo_t* cr = c.Cr();
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, i * 22 - 4, 60);
        cairo_line_to(cr, i * 22 + 7, 44 + (i % 2) * 4);
        cairo_line_to(cr, i * 22 + 18, 60);
        cairo_close_path(cr);
        c.SetColour(FromHex(i % 2 ? 0xA03020 : 0x80402A));
        cairo_fill(cr);
    }
    const uint32_t kites[] = {0xFF3A5A, 0xFFD020, 0x30C060};
    for (int k = 0; k < 3; ++k) {
        const double x = 22 + k * 28, y = 14 + (k % 2) * 10;
        // A diamond 12 wide and 16 high; the tail starts at its lowest corner.
        cairo_move_to(cr, x, y - 8);
        cairo_line_to(cr, x + 6, y);
        cairo_line_to(cr, x, y + 8);
        cairo_line_to(cr, x - 6, y);
        cairo_close_path(cr);
        c.SetColour(FromHex(kites[k]));
        cairo_fill(cr);
        cairo_move_to(cr, x, y + 8);
        cairo_curve_to(cr, x - 4, y + 14, x + 4, y + 18, x - 2, y + 24);
        c.SetColour(FromHex(0x404040));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

void MarbleMillrace(const Canvas& c)
{
    Sky(c, 0x3A5A30, 0x20301A);
    cairo_t* cr = c.Cr();
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 4, 12);
    cairo_line_to(cr, 60, 24);
    // A second move starts a separate rail in the same path, so one stroke draws both.
    cairo_move_to(cr, 90, 30);
    cairo_line_to(cr, 30, 44);
    c.SetColour(FromHex(0xC08A50));
    cairo_stroke(cr);
    Gear(c, 78, 50, 12, 8, FromHex(0x8A5A30));
    // Centres lie roughly 3 to 4 pixels above the rail's middle line: at x 60 the lower rail is at
    // y 37 and the ball at 33.
    Ball(c, 20, 12, 3.5, 0xFFFFFF, 0x3060E0);
    Ball(c, 44, 18, 3.5, 0xFFFFFF, 0xE03030);
    Ball(c, 60, 33, 3.5, 0xFFFFFF, 0x30C040);
}

void StarpostComet(const Canvas& c)
{
    Sky(c, 0x060A20, 0x1A1A4A);
    Stars(c, 99, 50);
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 10, 50);
    cairo_line_to(cr, 62, 22);
    cairo_line_to(cr, 66, 30);
    cairo_close_path(cr);
    // The gradient runs from the tip to (64, 26), the middle of the blunt end, so the tail
    // brightens towards the head. The disc drawn next covers that end.
    cairo_pattern_t* tail = cairo_pattern_create_linear(10, 50, 64, 26);
    cairo_pattern_add_color_stop_rgba(tail, 0, 0.5, 0.8, 1, 0);
    cairo_pattern_add_color_stop_rgba(tail, 1, 0.8, 0.95, 1, 0.9);
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    Disc(c, 66, 25, 6, FromHex(0xFFFFF0));
    c.FillRect(72, 36, 18, 12, FromHex(0xF8F0E0));
    cairo_move_to(cr, 72, 36);
    cairo_line_to(cr, 81, 43);
    cairo_line_to(cr, 90, 36);
    c.SetColour(FromHex(0xA09080));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void SporevilleMayor(const Canvas& c)
{
    Sky(c, 0x90D0F0, 0xD0F0D0);
    cairo_t* cr = c.Cr();
    // The upper half of a circle centred below the card, so just a dome with its top at y 30
    // shows.
    cairo_arc(cr, 30, 90, 60, M_PI, 2 * M_PI);
    c.SetColour(FromHex(0x4A9A3A));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = 20 + i * 30, y = 42 - (i % 2) * 6, r = 11 - i * 1.5;
        c.FillRect(x - r * 0.4, y, r * 0.8, 14, FromHex(0xF4E8D0));
        c.FillRect(x - 1.5, y + 7, 3, 5, FromHex(0x6A4020));
        // Filling closes the half circle with a straight line, which gives the cap its flat
        // underside, one pixel below the top of the stalk.
        cairo_arc(cr, x, y + 1, r, M_PI, 2 * M_PI);
        c.SetColour(FromHex(0xD82A2A));
        cairo_fill(cr);
        Disc(c, x - r * 0.4, y - r * 0.4, 1.6, FromHex(0xFFFFFF));
        Disc(c, x + r * 0.3, y - r * 0.55, 1.3, FromHex(0xFFFFFF));
    }
}

void TitleBand(const Canvas& c, const std::string& title)
{
    c.FillRect(0, 59, TW, 16, Colour{0.02, 0.03, 0.06, 0.78});
    cairo_set_font_size(c.Cr(), 10);
    cairo_text_extents_t ext;
    cairo_text_extents(c.Cr(), title.c_str(), &ext);
    // Width grows in step with font size, so a title wider than 94 pixels at size 10 is scaled
    // down to fit: one of 117.5 gets size 8.
    const double size = ext.width > TW - 6 ? 10 * (TW - 6) / ext.width : 10;
    c.FancyText(title, TW / 2.0, 67, size, FromHex(0xFFFFFF), FromHex(0xFFD878), FromHex(0x000000), 0);
    // A thin frame, so that neighbouring cards do not run together.
    cairo_rectangle(c.Cr(), 0.5, 0.5, TW - 1, TH - 1);
    c.SetColour(FromHex(0xB09040));
    cairo_set_line_width(c.Cr(), 1);
    cairo_stroke(c.Cr());
}

}  // namespace

Raster DrawThumbnailSheet()
{
    // Scenes pair with MoreGames by position alone, so both lists must keep the same order. A
    // MoreGamesCount below eleven does not compile; a larger one leaves empty functions, which
    // throw when called.
    const std::function<void(const Canvas&)> scenes[MoreGamesCount] = {
        SilkstarOrbit, TidepoolShuffle, MothlightGarden, CogwindCity, PebblecrushQuarry, Cinderhop,
        GlacierSkids, KitewindRooftops, MarbleMillrace, StarpostComet, SporevilleMayor};
    Raster sheet(6 * TW, 2 * TH);
    for (int i = 0; i < MoreGamesCount; ++i) {
        // A canvas per card cuts off whatever a scene draws past its edges and starts the next one
        // with fresh cairo state.
        Canvas card(TW, TH);
        scenes[i](card);
        TitleBand(card, std::string(MoreGames[i].Title));
        // Card 6 lands at (0, 75) and card 10 at (400, 75); nothing is pasted into the last cell.
        // The sheet has room for twelve.
        const int x = (i < 6 ? i : i - 6) * TW;
        const int y = (i < 6 ? 0 : TH);
        sheet.Paste(card.ToRaster(), x, y);
    }
    return sheet;
}
