#include <cmath>
#include <string>

#include "screens/main_menu_entries.h"
#include "tools/game_data/canvas.h"
#include "tools/game_data/pictures.h"

namespace {

constexpr int ButtonWidth = 240;
constexpr int ButtonHeight = 60;
constexpr int SwitchWidth = 250;
constexpr int SwitchHeight = 60;

const Colour Gold = FromHex(0xFFD24A);
const Colour DimGold = FromHex(0x9C8030);
const Colour Ink = FromHex(0x3A1606);

// A rounded panel: the plain look is a deep green-teal slab with a dim gold
// rim; the lit look is brighter, with a glowing gold rim.
void PaintPanel(const Canvas& canvas, double x, double y, double w, double h, bool lit)
{
    cairo_t* cr = canvas.Cr();
    const double inset = 5;
    const double radius = 16;
    if (lit) {
        // The glow: widening, fading strokes around the rim.
        for (int i = 4; i >= 1; --i) {
            canvas.RoundedRectPath(x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius);
            Colour glow = Gold;
            glow.a = 0.10 + 0.08 * (4 - i);
            canvas.SetColour(glow);
            cairo_set_line_width(cr, 2.0 * i + 2);
            cairo_stroke(cr);
        }
    }
    canvas.RoundedRectPath(x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius);
    if (lit)
        canvas.VerticalGradient(y + inset, FromHex(0x3FD0A0), y + h - inset, FromHex(0x0E5A48));
    else
        canvas.VerticalGradient(y + inset, FromHex(0x1F6454), y + h - inset, FromHex(0x0A2A24));
    cairo_fill_preserve(cr);
    canvas.SetColour(lit ? Gold : DimGold);
    cairo_set_line_width(cr, lit ? 3.0 : 2.0);
    cairo_stroke(cr);

    // A glassy shine over the upper half.
    canvas.RoundedRectPath(x + inset + 4, y + inset + 3, w - 2 * inset - 8, (h - 2 * inset) * 0.42, radius - 5);
    canvas.VerticalGradient(y + inset, Colour{1, 1, 1, lit ? 0.30 : 0.14}, y + h / 2, Colour{1, 1, 1, 0.02});
    cairo_fill(cr);
}

// The label keeps clear of the pointers at both ends of a lit entry.
void PaintLabel(const Canvas& canvas, const std::string& text, double cx, double cy, bool lit)
{
    constexpr double Size = 23;
    constexpr double Room = 156;
    cairo_set_font_size(canvas.Cr(), Size);
    cairo_text_extents_t ext;
    cairo_text_extents(canvas.Cr(), text.c_str(), &ext);
    const double size = ext.width > Room ? Size * Room / ext.width : Size;
    if (lit)
        canvas.FancyText(text, cx, cy, size, FromHex(0xFFFFFF), FromHex(0xFFE070), Ink, 2.2);
    else
        canvas.FancyText(text, cx, cy, size, FromHex(0xF2ECD8), FromHex(0xC8B070), FromHex(0x082018), 2.0);
}

// A small snake head pointing at the lit entry from either side.
void PaintPointer(const Canvas& canvas, double cx, double cy, double direction)
{
    cairo_t* cr = canvas.Cr();
    cairo_move_to(cr, cx + 7 * direction, cy);
    cairo_line_to(cr, cx - 5 * direction, cy - 7);
    cairo_line_to(cr, cx - 5 * direction, cy + 7);
    cairo_close_path(cr);
    canvas.SetColour(Ink);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    canvas.SetColour(Gold);
    cairo_fill(cr);
}

void PaintSwitchLamp(const Canvas& canvas, double x, double y, bool on)
{
    cairo_t* cr = canvas.Cr();
    const double w = 74;
    const double h = 30;
    canvas.RoundedRectPath(x, y, w, h, h / 2);
    if (on)
        canvas.VerticalGradient(y, FromHex(0x8CFF6A), y + h, FromHex(0x1E8C20));
    else
        canvas.VerticalGradient(y, FromHex(0xB04040), y + h, FromHex(0x4A1010));
    cairo_fill_preserve(cr);
    canvas.SetColour(FromHex(0x102010));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // The knob sits on the side of the word it stands for.
    const double knobX = on ? x + w - h / 2 : x + h / 2;
    canvas.RadialGlow(knobX - 3, y + h / 2 - 4, h / 2, FromHex(0xFFFFFF), FromHex(0xA8A8B0));
    cairo_arc(cr, knobX, y + h / 2, h / 2 - 3, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    canvas.SetColour(FromHex(0x303038));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    const double textX = on ? x + (w - h) / 2 + 2 : x + h + (w - h) / 2 - 2;
    canvas.FancyText(on ? "ON" : "OFF", textX, y + h / 2, 13, FromHex(0xFFFFFF), FromHex(0xE8E8E8),
                     FromHex(0x202020), 1.5);
}

}  // namespace

Raster DrawMenuSheet()
{
    Canvas canvas(2 * ButtonWidth, MenuEntries * ButtonHeight);
    for (int i = 0; i < MenuEntries; ++i) {
        for (int lit = 0; lit < 2; ++lit) {
            const double x = lit * ButtonWidth;
            const double y = i * ButtonHeight;
            cairo_save(canvas.Cr());
            cairo_rectangle(canvas.Cr(), x, y, ButtonWidth, ButtonHeight);
            cairo_clip(canvas.Cr());
            PaintPanel(canvas, x, y, ButtonWidth, ButtonHeight, lit);
            PaintLabel(canvas, std::string(MenuEntryLabels[i]), x + ButtonWidth / 2.0, y + ButtonHeight / 2.0, lit);
            if (lit) {
                PaintPointer(canvas, x + 20, y + ButtonHeight / 2.0, 1);
                PaintPointer(canvas, x + ButtonWidth - 20, y + ButtonHeight / 2.0, -1);
            }
            cairo_restore(canvas.Cr());
        }
    }
    return canvas.ToRaster(40);
}

Raster DrawOptionsSheet()
{
    // The third row, the campaign, is shown only once the three levels have
    // been cleared; on, New game plays the fifty levels.
    // The three labels at one size, the campaign's as large as the others.
    const char* names[] = {"MUSIC", "SOUND", "CAMPAIGN"};
    constexpr double TextSize = 23;
    constexpr int rows = 3;
    Canvas canvas(2 * SwitchWidth, rows * SwitchHeight);
    for (int row = 0; row < rows; ++row) {
        for (int off = 0; off < 2; ++off) {
            const double x = off * SwitchWidth;
            const double y = row * SwitchHeight;
            cairo_save(canvas.Cr());
            cairo_rectangle(canvas.Cr(), x, y, SwitchWidth, SwitchHeight);
            cairo_clip(canvas.Cr());
            PaintPanel(canvas, x, y, SwitchWidth, SwitchHeight, false);
            canvas.FancyText(names[row], x + 80, y + SwitchHeight / 2.0, TextSize, FromHex(0xF2ECD8),
                             FromHex(0xC8B070), FromHex(0x082018), 2.0);
            PaintSwitchLamp(canvas, x + 154, y + 15, off == 0);
            cairo_restore(canvas.Cr());
        }
    }
    return canvas.ToRaster(40);
}

Raster DrawCursor()
{
    Canvas canvas(30, 30);
    cairo_t* cr = canvas.Cr();
    // An arrow whose very tip is the top-left pixel: that pixel is the spot
    // the game tests against the entries.
    cairo_move_to(cr, 0.5, 0.5);
    cairo_line_to(cr, 0.5, 23);
    cairo_line_to(cr, 6, 17.5);
    cairo_line_to(cr, 10.5, 27);
    cairo_line_to(cr, 15, 25);
    cairo_line_to(cr, 10.5, 15.5);
    cairo_line_to(cr, 18.5, 15.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    canvas.SetColour(Ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    canvas.VerticalGradient(0, FromHex(0xFFFBE0), 26, FromHex(0xFFB020));
    cairo_fill(cr);
    Raster cursor = canvas.ToRaster(60);
    cursor.At(0, 0) = Rgb{0xFF, 0xF0, 0xC0};
    return cursor;
}
