#pragma once

#include <cairo.h>

#include <string>

#include "tools/game_data/raster.h"

// A colour with components from 0 to 1, as cairo takes them.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

Colour Mix(const Colour& a, const Colour& b, double t);
Colour Lighter(const Colour& c, double amount);   // towards white
Colour Darker(const Colour& c, double amount);    // towards black
Colour FromHex(uint32_t rgb, double alpha = 1);

// A cairo image surface to draw one picture on, with the game's usual
// shapes and lettering. Everything starts transparent, which becomes black.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The picture laid over black. Pixels whose coverage is below
    // `alphaCutoff` (0 to 255) are left black, so that faint haze around a
    // keyed sprite does not show as dark dots.
    Raster ToRaster(int alphaCutoff = 0) const;

    // The picture with its transparency, as a PNG file (the desktop icon).
    bool SavePng(const std::string& path) const;

    void SetColour(const Colour& c) const;
    void FillRect(double x, double y, double w, double h, const Colour& c) const;
    void RoundedRectPath(double x, double y, double w, double h, double radius) const;
    void VerticalGradient(double y0, const Colour& top, double y1, const Colour& bottom) const;
    void RadialGlow(double cx, double cy, double radius, const Colour& centre, const Colour& edge) const;

    // Lettering in DejaVu Sans Bold: a path for the text centred on (cx, cy)
    // by its ink, at the given size.
    void CentredTextPath(const std::string& text, double cx, double cy, double size) const;
    // Filled with a vertical gradient, outlined underneath with `outline`.
    void FancyText(const std::string& text, double cx, double cy, double size, const Colour& top,
                   const Colour& bottom, const Colour& outline, double outlineWidth) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A small fixed-seed generator, so that every run draws the same pictures.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed ? seed : 1) {}
    uint32_t Next();
    double Uniform(double lo, double hi);   // in [lo, hi)
    int Below(int n);                       // in [0, n)

private:
    uint32_t state_;
};
