#!/usr/bin/python3
"""Tests of tools/web/chromium.py, the driver of headless chromium that the
page's tests stand on: what it serves, the viewport, the keys and clicks the
page receives (SDL reads the key's code and key code, and typed text from
the keypress), waits that end, screenshots read back pixel for pixel, the
console, and a profile kept across a restart of the browser.

    /usr/bin/python3 -m unittest discover -s tests/web -p '*_test.py'
"""

import os
import shutil
import struct
import sys
import tempfile
import time
import unittest
import urllib.request
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))

from chromium import Browser, BrowserError, StaticServer, read_png  # noqa: E402

# A canvas filling the viewport, one colour, with one pixel of another at
# (123, 45); every key and mouse event the page gets is kept in order.
FIXTURE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><link rel="icon" href="data:,">
<style>html, body { margin: 0; overflow: hidden; } canvas { display: block; }</style></head>
<body><canvas id="c" width="800" height="600"></canvas>
<script>
  var g = document.getElementById("c").getContext("2d");
  g.fillStyle = "rgb(10, 20, 30)"; g.fillRect(0, 0, 800, 600);
  g.fillStyle = "rgb(250, 5, 7)"; g.fillRect(123, 45, 1, 1);
  window.events = [];
  for (const kind of ["keydown", "keypress", "keyup"])
    addEventListener(kind, e => events.push([e.type, e.key, e.code, e.keyCode, e.charCode, e.shiftKey, e.altKey]));
  for (const kind of ["mousedown", "mouseup"])
    addEventListener(kind, e => events.push([e.type, e.clientX, e.clientY, e.button]));
  window.ready = true;
</script></body></html>
"""


class ServerTest(unittest.TestCase):
    def test_files_are_served_with_the_types_the_browser_needs(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for name in ("index.html", "game.js", "game.wasm", "game.data"):
            with open(os.path.join(folder, name), "wb") as file:
                file.write(b"\0asm" if name.endswith(".wasm") else b"x")
        cases = {"game.wasm": "application/wasm", "game.data": "application/octet-stream",
                 "game.js": "text/javascript", "index.html": "text/html"}
        with StaticServer(folder) as server:
            self.assertTrue(server.url("x").startswith("http://127.0.0.1:"))
            for name, kind in cases.items():
                with self.subTest(name=name):
                    with urllib.request.urlopen(server.url(name)) as answer:
                        self.assertEqual(answer.headers["Content-Type"].split(";")[0], kind)
                        self.assertEqual(answer.headers["Cache-Control"], "no-store")

    def test_a_missing_folder_is_refused(self):
        with self.assertRaises(BrowserError):
            StaticServer(os.path.join(tempfile.gettempdir(), "no-such-folder-for-the-page"))


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        with open(os.path.join(cls.folder, "index.html"), "w") as file:
            file.write(FIXTURE_PAGE)
        cls.server = StaticServer(cls.folder)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        profile = cls.browser.profile
        cls.browser.close()
        cls.server.close()
        shutil.rmtree(cls.folder)
        assert not os.path.exists(profile), "a fresh profile is removed with the browser"

    def setUp(self):
        self.browser.open(self.server.url("index.html"))
        self.browser.wait_for("window.ready", timeout=10)

    def events(self):
        return self.browser.evaluate("events.splice(0)")

    def test_the_viewport_is_the_games_800_by_600(self):
        self.assertEqual(self.browser.evaluate("[innerWidth, innerHeight, devicePixelRatio]"), [800, 600, 1])

    def test_keys_arrive_as_a_keyboard_sends_them(self):
        # key, modifiers: key, code, key code, the keypress's char code (None
        # when the key types nothing), Shift held.
        cases = [
            ("Enter", (), "Enter", "Enter", 13, 13, False),
            ("Escape", (), "Escape", "Escape", 27, None, False),
            ("ArrowUp", (), "ArrowUp", "ArrowUp", 38, None, False),
            ("ArrowLeft", (), "ArrowLeft", "ArrowLeft", 37, None, False),
            ("Space", (), " ", "Space", 32, 32, False),
            ("a", (), "a", "KeyA", 65, 97, False),
            ("b", ("Shift",), "B", "KeyB", 66, 66, True),
            ("7", (), "7", "Digit7", 55, 55, False),
            ("F12", (), "F12", "F12", 123, None, False),
            ("Backspace", (), "Backspace", "Backspace", 8, None, False),
        ]
        for key, modifiers, name, code, key_code, char_code, shift in cases:
            with self.subTest(key=key, modifiers=modifiers):
                self.browser.key(key, modifiers)
                events = [event for event in self.events() if event[1] == name]
                self.assertEqual(events[0], ["keydown", name, code, key_code, 0, shift, False])
                self.assertEqual(events[-1][:4], ["keyup", name, code, key_code])
                presses = [event[4] for event in events if event[0] == "keypress"]
                self.assertEqual(presses, [] if char_code is None else [char_code])

    def test_alt_enter_holds_alt_while_enter_goes_down(self):
        self.browser.key("Enter", ("Alt",))
        events = self.events()
        self.assertEqual(events[0][:3], ["keydown", "Alt", "AltLeft"])
        enter = [event for event in events if event[0] == "keydown" and event[1] == "Enter"]
        self.assertEqual(len(enter), 1)
        self.assertTrue(enter[0][6], "Alt is held while Enter goes down")
        self.assertEqual(events[-1][:2], ["keyup", "Alt"])

    def test_an_unknown_key_is_refused(self):
        with self.assertRaises(BrowserError):
            self.browser.key("NoSuchKey")

    def test_a_click_lands_where_it_is_aimed(self):
        self.browser.click(123, 45)
        self.assertEqual(self.events(), [["mousedown", 123, 45, 0], ["mouseup", 123, 45, 0]])

    def test_the_screenshot_is_the_viewport_pixel_for_pixel(self):
        width, height, rows = read_png(self.browser.screenshot())
        self.assertEqual((width, height), (800, 600))

        def pixel(x, y):
            return tuple(rows[y][x * 4:x * 4 + 4])

        self.assertEqual(pixel(123, 45), (250, 5, 7, 255))
        for x, y in ((122, 45), (124, 45), (123, 44), (123, 46), (0, 0), (799, 599)):
            self.assertEqual(pixel(x, y), (10, 20, 30, 255), (x, y))

    def test_the_screenshot_is_written_where_asked(self):
        path = os.path.join(self.folder, "shot.png")
        data = self.browser.screenshot(path)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), data)

    def test_a_wait_returns_the_conditions_value(self):
        self.browser.evaluate("setTimeout(() => { window.later = 42; }, 200)")
        self.assertEqual(self.browser.wait_for("window.later", timeout=5), 42)

    def test_a_wait_that_never_comes_true_ends_at_its_time_limit(self):
        started = time.monotonic()
        with self.assertRaises(BrowserError) as raised:
            self.browser.wait_for("window.never", timeout=0.5)
        self.assertLess(time.monotonic() - started, 5)
        self.assertIn("window.never", str(raised.exception))

    def test_evaluate_awaits_promises_and_raises_the_pages_errors(self):
        self.assertEqual(self.browser.evaluate("new Promise(done => setTimeout(() => done('late'), 50))"), "late")
        with self.assertRaises(BrowserError) as raised:
            self.browser.evaluate("null.field")
        self.assertIn("TypeError", str(raised.exception))

    def test_the_console_keeps_logs_and_uncaught_errors(self):
        self.browser.evaluate("console.error('marker', 7); setTimeout(() => { throw new Error('thrown-later'); }, 0)")
        self.browser.wait_for("true")
        time.sleep(0.2)
        lines = self.browser.console_lines()
        self.assertIn("error: marker 7", lines)
        self.assertTrue(any(line.startswith("exception: ") and "thrown-later" in line for line in lines), lines)

    def test_a_script_run_before_the_page_can_take_a_feature_away(self):
        with Browser() as browser:
            browser.run_before_pages("delete window.WebAssembly")
            browser.open(self.server.url("index.html"))
            self.assertEqual(browser.evaluate("typeof WebAssembly"), "undefined")
        self.assertEqual(self.browser.evaluate("typeof WebAssembly"), "object")


class ProfileTest(unittest.TestCase):
    def test_a_kept_profile_keeps_the_pages_storage_across_a_restart(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        with open(os.path.join(folder, "index.html"), "w") as file:
            file.write("<!doctype html><title>storage</title>")
        profile = os.path.join(folder, "profile")
        with StaticServer(folder) as server:
            with Browser(profile=profile) as browser:
                browser.open(server.url("index.html"))
                browser.evaluate("localStorage.setItem('record', 'ADA 1200')")
            self.assertTrue(os.path.isdir(profile), "a given profile is kept")
            with Browser(profile=profile) as browser:
                browser.open(server.url("index.html"))
                self.assertEqual(browser.evaluate("localStorage.getItem('record')"), "ADA 1200")
            with Browser() as browser:
                browser.open(server.url("index.html"))
                self.assertIsNone(browser.evaluate("localStorage.getItem('record')"))


def _png(width, height, rgba, filters):
    """A PNG of the pixels in rgba (rows of RGBA or RGB bytes), each row
    stored with the filter type given for it."""
    channels = 4 if rgba else 3
    raw, previous = bytearray(), bytearray(width * channels)
    rows = []
    for y in range(height):
        rows.append(bytes((x * 37 + y * 11 + c * 89 + (x * y) % 7) & 0xFF
                          for x in range(width) for c in range(channels)))
    for y, line in enumerate(rows):
        kind = filters[y % len(filters)]
        out = bytearray([kind])
        for x in range(len(line)):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 0:
                predicted = 0
            elif kind == 1:
                predicted = left
            elif kind == 2:
                predicted = up
            elif kind == 3:
                predicted = (left + up) // 2
            else:
                guess = left + up - corner
                distances = (abs(guess - left), abs(guess - up), abs(guess - corner))
                predicted = left if distances[0] <= distances[1] and distances[0] <= distances[2] \
                    else up if distances[1] <= distances[2] else corner
            out.append((line[x] - predicted) & 0xFF)
        raw += out
        previous = bytearray(line)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if rgba else 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")
    if not rgba:
        rows = [bytes(b for i in range(width) for b in row[i * 3:i * 3 + 3] + b"\xff") for row in rows]
    return data, rows


class ReadPngTest(unittest.TestCase):
    def test_every_row_filter_in_rgb_and_rgba(self):
        for rgba in (False, True):
            for filters in ([0], [1], [2], [3], [4], [0, 1, 2, 3, 4]):
                with self.subTest(rgba=rgba, filters=filters):
                    data, expected = _png(7, 6, rgba, filters)
                    width, height, rows = read_png(data)
                    self.assertEqual((width, height), (7, 6))
                    self.assertEqual(rows, expected)

    def test_what_it_cannot_read_is_refused(self):
        with self.assertRaises(ValueError):
            read_png(b"GIF89a")
        data, _ = _png(2, 2, True, [0])
        sixteen_bit = data[:24] + b"\x10" + data[25:]
        with self.assertRaises(ValueError):
            read_png(sixteen_bit)


if __name__ == "__main__":
    unittest.main()
