#!/usr/bin/python3
"""Tests of the web floor page (bench/web_floor.cpp) in headless chromium:
that the browser libraries hold together. The page must show the game's
intro picture as the game's back buffer holds it (RGB565), pixel for pixel,
with the line of text drawn over its foot, open the audio device, play the
sound and keep playing the Ogg Vorbis music.

Needs the page built first:

    tools/web/build-deps.sh && tools/web/build-floor.sh
    /usr/bin/python3 -m unittest tests/web/floor_page_test.py

CORVANEL_WEB_BUILD names another build folder than build-web, and
CORVANEL_WEB_DATA another data folder than build/run (the one the page was
built with).
"""

import os
import struct
import sys
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))

from chromium import Browser, StaticServer, read_png  # noqa: E402

FLOOR = os.path.join(os.environ.get("CORVANEL_WEB_BUILD", os.path.join(ROOT, "build-web")), "floor")
DATA = os.environ.get("CORVANEL_WEB_DATA", os.path.join(ROOT, "build", "run"))
FIRST_FRAME = "window.corvanelFloor && corvanelFloor.firstFrame"


def read_bmp(path):
    """The pixels of a 24-bit uncompressed BMP, top row first, as (r, g, b) rows."""
    with open(path, "rb") as file:
        data = file.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        raise ValueError(f"{path}: a BMP of {bits} bits, compression {compression}")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        line = data[start:start + width * 3]
        rows.append([(line[x + 2], line[x + 1], line[x]) for x in range(0, width * 3, 3)])
    return rows if height < 0 else rows[::-1]


def as_rgb565(colour):
    """A colour as the game's RGB565 back buffer keeps it, widened again to
    eight bits a channel as SDL's converter to the screen's format widens
    it: through a table for each byte of the pixel, each rounding down, so
    that green's three high and three low bits are widened apart (21 of 63
    is 64 + 20 = 84, where 21 * 255 / 63 is 85)."""
    r, g, b = colour[0] >> 3, colour[1] >> 2, colour[2] >> 3
    return (r * 255 // 31, (g >> 3) * 8 * 255 // 63 + (g & 7) * 255 // 63, b * 255 // 31)


class FloorPageTest(unittest.TestCase):
    """The page as it starts: SDL's renderer over WebGL."""

    query = ""
    renderer = "opengles2"

    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(FLOOR, "index.html")):
            raise AssertionError(f"no floor page in {FLOOR}: build it with tools/web/build-floor.sh")
        cls.server = StaticServer(FLOOR)
        cls.browser = Browser()
        cls.browser.open(cls.server.url("index.html" + cls.query))
        cls.first_frame = cls.browser.wait_for(FIRST_FRAME, timeout=60)
        # Two seconds of frames: the music has had time to stop if it was going to.
        cls.browser.wait_for("corvanelFloor.frames >= 120", timeout=60)
        cls.report = cls.browser.evaluate("corvanelFloor")
        cls.width, cls.height, cls.rows = read_png(cls.browser.screenshot())
        print(f"\nfloor page{cls.query}: first frame {cls.first_frame:.0f} ms after the navigation",
              file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def pixel(self, x, y):
        return tuple(self.rows[y][x * 4:x * 4 + 3])

    def test_the_page_started_without_a_failure(self):
        self.assertIsNone(self.browser.evaluate("corvanelPage.failed"))
        self.assertEqual(self.browser.evaluate("document.title"), "Corvanel floor: first frame drawn")
        self.assertEqual(self.browser.evaluate("getComputedStyle(document.getElementById('status')).display"), "none")
        self.assertNotIn("error", self.report)
        self.assertEqual(self.report["renderer"], self.renderer)

    def test_the_picture_is_the_intro_pixel_for_pixel_above_the_text(self):
        picture = read_bmp(os.path.join(DATA, "images", "intro.bmp"))
        self.assertEqual(self.report["picture"], f"/images/intro.bmp {len(picture[0])}x{len(picture)}")
        self.assertEqual((self.width, self.height), (800, 600))
        text_top = 560  # the line of text stands in the bottom 40 rows
        wrong = [(x, y) for y in range(text_top) for x in range(800)
                 if self.pixel(x, y) != as_rgb565(picture[y][x])]
        self.assertEqual(wrong[:5], [], f"{len(wrong)} pixels differ from the picture")

    def test_the_line_of_text_is_drawn_over_the_picture(self):
        picture = read_bmp(os.path.join(DATA, "images", "intro.bmp"))
        self.assertTrue(self.report["text"].startswith("Corvanel floor page"), self.report["text"])
        # White text from the left edge: many pixels of the bottom band are
        # lighter than the picture under them, none of those at the right
        # end, where the line does not reach.
        lighter = [(x, y) for y in range(560, 600) for x in range(800)
                   if sum(self.pixel(x, y)) > sum(as_rgb565(picture[y][x])) + 150]
        self.assertGreater(len(lighter), 500)
        self.assertTrue(all(x < 600 for x, _ in lighter), "the text stays on its line")

    def test_sound_and_music_play(self):
        self.assertEqual(self.report["audio"], "open, emscripten, Ogg Vorbis")
        self.assertEqual(self.report["sound"], "playing /sounds/splash.wav")
        self.assertEqual(self.report["music"], "playing /music/menu.ogg")
        self.assertTrue(self.report["musicPlaying"])
        state, time = self.browser.evaluate("[Module.SDL2.audioContext.state, Module.SDL2.audioContext.currentTime]")
        self.assertEqual(state, "running")
        self.assertGreater(time, 1.0)


class SoftwareRendererFloorPageTest(FloorPageTest):
    """The same with SDL's software renderer, which draws into the canvas
    without WebGL: the same pixels."""

    query = "?renderer=software"
    renderer = "software"


if __name__ == "__main__":
    unittest.main()
