/*
 * Draws shapes, gradients and text through Cairo onto an ARGB surface that the canvas owns, and
 * hands the result out as a PNG or as an opaque raster. The drawing methods share one Cairo
 * context: path helpers leave a path and gradient helpers leave a source, and a later fill or
 * stroke uses both. Colour arithmetic and a repeatable random generator complete the tools.
 */
#include "tools/game_data/canvas.h"

#include <algorithm>
#include <cmath>

Colour Mix(const Colour& a, const Colour& b, double t)
{
    // Alpha is mixed too, and t is not clamped: 0 gives a, 1 gives b, and values outside that
    // range overshoot.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Lighter(const Colour& c, double amount)
{
    // White takes the alpha of c, so only the colour changes and not the opacity.
    return Mix(c, Colour{1, 1, 1, c.a}, amount);
}

Colour Darker(const Colour& c, double amount)
{
    return Mix(c, Colour{0, 0, 0, c.a}, amount);
}

Colour FromHex(uint32_t rgb, double alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// The context is created from surface_, and members initialise in declaration order, so the class
// must declare surface_ before cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::SavePng(const std::string& path) const
{
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Raster Canvas::ToRaster(int alphaCutoff) const
{
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Raster out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        // Rows are stride bytes apart, which may be more than four times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t argb = row[x];
            // A pixel below the cutoff keeps the value the new raster gave it.
            if (static_cast<int>(argb >> 24) < alphaCutoff)
                continue;
            // Cairo keeps colours premultiplied by coverage: exactly the
            // picture laid over black.
            out.At(x, y) = Rgb{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                               static_cast<uint8_t>(argb)};
        }
    }
    return out;
}

void Canvas::SetColour(const Colour& c) const
{
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Canvas::FillRect(double x, double y, double w, double h, const Colour& c) const
{
    cairo_rectangle(cr_, x, y, w, h);
    SetColour(c);
    cairo_fill(cr_);
}

void Canvas::RoundedRectPath(double x, double y, double w, double h, double radius) const
{
    // Limiting the radius to half the shorter side keeps the corner arcs from overlapping: a 40 by
    // 10 box gets at most 5.
    const double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, a line would join the current point to the first arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::VerticalGradient(double y0, const Colour& top, double y1, const Colour& bottom) const
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

void Canvas::RadialGlow(double cx, double cy, double radius, const Colour& centre, const Colour& edge) const
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void Canvas::CentredTextPath(const std::string& text, double cx, double cy, double size) const
{
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, text.c_str(), &ext);
    // Centres the inked box, not the baseline: with cy 50, y_bearing -20 and height 20 the
    // baseline lands at 60 and the ink spans 40 to 60.
    cairo_move_to(cr_, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr_, text.c_str());
}

void Canvas::FancyText(const std::string& text, double cx, double cy, double size, const Colour& top,
                       const Colour& bottom, const Colour& outline, double outlineWidth) const
{
    cairo_save(cr_);
    // cairo_save does not cover the path, so one left over would be drawn along with the text.
    cairo_new_path(cr_);
    CentredTextPath(text, cx, cy, size);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    if (outlineWidth > 0) {
        SetColour(outline);
        // A stroke straddles its path and the fill covers the inner half, so the doubled width
        // leaves outlineWidth showing outside.
        cairo_set_line_width(cr_, outlineWidth * 2);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr_);
    }
    VerticalGradient(y0, top, y1, bottom);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

uint32_t Dice::Next()
{
    // xorshift32
    state_ ^= state_ << 13;
    // A state of zero would stay zero through all three shifts, so state_ must start non-zero.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Dice::Uniform(double lo, double hi)
{
    // Dividing by 2 to the 32nd keeps the fraction below 1.
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

int Dice::Below(int n)
{
    // Yields 0 to n - 1; n must be positive, as zero would divide by zero.
    return static_cast<int>(Next() % static_cast<uint32_t>(n));
}
