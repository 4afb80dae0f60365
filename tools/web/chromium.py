#!/usr/bin/python3
"""Drives Debian's headless Chromium through the DevTools protocol, for the
tests and measurements of Corvanel's page in a browser.

It serves a build folder on 127.0.0.1 (with WebAssembly's MIME type, which
the browser needs to compile the program while it downloads), starts
chromium headless with a fresh or a given profile, sets the page's viewport
to the game's 800 x 600, opens a URL, waits for a condition in the page,
evaluates JavaScript, sends keys and mouse clicks, takes screenshots and
keeps what the page wrote on its console.

As a library:

    from chromium import Browser, StaticServer
    with StaticServer("build-web/floor") as server, Browser() as browser:
        browser.open(server.url("index.html"))
        waited = browser.wait_for("window.corvanelFloor && corvanelFloor.firstFrame", timeout=30)
        browser.key("Enter")
        browser.screenshot("floor.png")
        print(browser.console_lines())

From the command line, the steps run in the order given:

    tools/web/chromium.py --serve build-web/floor \\
        --wait 'window.corvanelFloor && corvanelFloor.firstFrame' \\
        --eval 'corvanelFloor' --key Enter --click 400,300 --screenshot floor.png

Only Debian's chromium and python3-websockets are used: no browser is
downloaded.
"""

import argparse
import asyncio
import base64
import functools
import http.server
import itertools
import json
import os
import shutil
import signal
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websockets

WIDTH = 800
HEIGHT = 600

# What chromium is started with. --headless=new lays the page out in a
# window of its own choosing, so the viewport is set through the protocol
# (set_viewport). The autoplay policy lets a test start the sound without a
# key press, as a player's first gesture would.
CHROMIUM_FLAGS = [
    "--headless=new",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--autoplay-policy=no-user-gesture-required",
    # WebGL drawn by the processor: chromium falls back to it by itself for
    # now, with a warning that it will stop doing so.
    "--enable-unsafe-swiftshader",
]


class BrowserError(Exception):
    """The browser or the page did not do what was asked."""


# --- The static server -------------------------------------------------------


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(
        http.server.SimpleHTTPRequestHandler.extensions_map,
        **{
            ".wasm": "application/wasm",
            ".data": "application/octet-stream",
            ".js": "text/javascript",
            ".html": "text/html",
        },
    )

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        pass

    def end_headers(self):
        # A test reloads the page and must get the files as they are now.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class _ThreadingServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A page closed or reloaded in the middle of a download.
        if not isinstance(sys.exc_info()[1], (ConnectionError, BrokenPipeError)):
            super().handle_error(request, client_address)


class StaticServer:
    """Serves a folder on 127.0.0.1, on a free port, from a thread of its own."""

    def __init__(self, folder, port=0):
        self.folder = os.path.abspath(folder)
        if not os.path.isdir(self.folder):
            raise BrowserError(f"no folder {self.folder} to serve")
        handler = functools.partial(_QuietHandler, directory=self.folder)
        self._server = _ThreadingServer(("127.0.0.1", port), handler)
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path.lstrip('/')}"

    def close(self):
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# --- The protocol --------------------------------------------------------------


class _Connection:
    """One DevTools websocket, run on an event loop in a thread of its own so
    that the callers stay plain synchronous code."""

    def __init__(self, ws_url):
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        self._ids = itertools.count(1)
        self._pending = {}
        self._events = []
        self._events_lock = threading.Lock()
        self._ws = self._run(self._open(ws_url), 30)
        self._reader = asyncio.run_coroutine_threadsafe(self._read(), self._loop)

    @staticmethod
    async def _open(ws_url):
        return await websockets.connect(ws_url, max_size=None, ping_interval=None)

    def _run(self, coroutine, timeout=None):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(timeout)

    async def _read(self):
        try:
            async for raw in self._ws:
                message = json.loads(raw)
                if "id" in message:
                    future = self._pending.pop(message["id"], None)
                    if future is not None and not future.done():
                        future.set_result(message)
                else:
                    with self._events_lock:
                        self._events.append(message)
        except websockets.ConnectionClosed:
            pass
        for future in self._pending.values():
            if not future.done():
                future.set_exception(BrowserError("the browser closed its connection"))

    async def _call(self, message):
        future = self._loop.create_future()
        self._pending[message["id"]] = future
        await self._ws.send(json.dumps(message))
        return await future

    def call(self, method, timeout=30, **params):
        message = {"id": next(self._ids), "method": method, "params": params}
        try:
            answer = self._run(self._call(message), timeout)
        except TimeoutError:
            raise BrowserError(f"{method}: no answer in {timeout} s") from None
        if "error" in answer:
            raise BrowserError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def take_events(self):
        with self._events_lock:
            events, self._events = self._events, []
        return events

    def close(self):
        try:
            self._run(self._ws.close(), 5)
        except Exception:  # the browser may be gone already
            pass
        self._reader.cancel()
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(5)
        if not self._thread.is_alive():
            self._loop.close()


# --- The browser -----------------------------------------------------------------

# Keys by their DOM name: (code, Windows key code, text typed). SDL reads the
# code and the key code; the text makes the keypress a text input.
_KEYS = {
    "Enter": ("Enter", 13, "\r"),
    "Escape": ("Escape", 27, ""),
    "Backspace": ("Backspace", 8, ""),
    "Tab": ("Tab", 9, ""),
    " ": ("Space", 32, " "),
    "Space": ("Space", 32, " "),
    "ArrowLeft": ("ArrowLeft", 37, ""),
    "ArrowUp": ("ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", 39, ""),
    "ArrowDown": ("ArrowDown", 40, ""),
    "Pause": ("Pause", 19, ""),
    "Alt": ("AltLeft", 18, ""),
    "Shift": ("ShiftLeft", 16, ""),
    "Control": ("ControlLeft", 17, ""),
}
for _number in range(1, 13):
    _KEYS[f"F{_number}"] = (f"F{_number}", 111 + _number, "")

_MODIFIER_BITS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


def _key_description(key):
    if key in _KEYS:
        code, key_code, text = _KEYS[key]
        return key if key != "Space" else " ", code, key_code, text
    if len(key) == 1 and key.isalnum():
        upper = key.upper()
        code = f"Key{upper}" if key.isalpha() else f"Digit{key}"
        return key, code, ord(upper), key
    raise BrowserError(f"no key named {key!r}")


class Browser:
    """Headless chromium with one page, driven through the DevTools protocol.

    profile: the --user-data-dir; a fresh temporary one (removed on close)
    when None, so that a test starts from empty storage, or a given folder,
    kept, so that a test can restart the browser on the same profile.
    """

    def __init__(self, profile=None, chromium="chromium", extra_flags=(), width=WIDTH, height=HEIGHT):
        self._own_profile = profile is None
        self.profile = tempfile.mkdtemp(prefix="corvanel-chromium-") if profile is None else os.path.abspath(profile)
        os.makedirs(self.profile, exist_ok=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self._log = tempfile.TemporaryFile()
        command = [chromium, *CHROMIUM_FLAGS, *extra_flags, "--remote-debugging-port=0",
                   f"--user-data-dir={self.profile}", "about:blank"]
        self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log,
                                         start_new_session=True)
        self._console = []
        self._connection = None
        try:
            port = self._devtools_port(port_file)
            self._connection = _Connection(self._page_socket(port))
            self._call("Page.enable")
            self._call("Runtime.enable")
            self._call("Log.enable")
            self.set_viewport(width, height)
        except BaseException:
            self.close()
            raise

    # --- Starting and stopping

    def _devtools_port(self, port_file, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise BrowserError(f"chromium ended at its start (status {self._process.returncode}):\n"
                                   + self._browser_output())
            try:
                with open(port_file) as file:
                    first = file.readline().strip()
                if first:
                    return int(first)
            except (FileNotFoundError, ValueError):
                pass
            time.sleep(0.05)
        raise BrowserError("chromium did not open its DevTools port in time:\n" + self._browser_output())

    @staticmethod
    def _page_socket(port):
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
            targets = json.load(answer)
        for target in targets:
            if target.get("type") == "page":
                return target["webSocketDebuggerUrl"]
        raise BrowserError("chromium has no page to drive")

    def _browser_output(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")[-4000:]

    def close(self):
        """Ends chromium (gently first, so that it writes its profile out)."""
        if self._connection is not None:
            try:
                self._connection.call("Browser.close", timeout=5)
            except BrowserError:
                pass
            self._connection.close()
            self._connection = None
        if self._process.poll() is None:
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self._process.pid, signal.SIGKILL)
                self._process.wait()
        self._log.close()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- The protocol

    def _call(self, method, timeout=30, **params):
        if self._connection is None:
            raise BrowserError("the browser is closed")
        result = self._connection.call(method, timeout=timeout, **params)
        self._collect_console()
        return result

    def _collect_console(self):
        for event in self._connection.take_events():
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(_remote_text(arg) for arg in params.get("args", []))
                self._console.append(f"{params.get('type', 'log')}: {text}")
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                text = details.get("exception", {}).get("description") or details.get("text", "")
                self._console.append(f"exception: {text}")
            elif method == "Log.entryAdded":
                entry = params.get("entry", {})
                self._console.append(f"{entry.get('level', 'log')}: {entry.get('text', '')} {entry.get('url', '')}".rstrip())

    # --- What a test does

    def set_viewport(self, width=WIDTH, height=HEIGHT):
        self._call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)

    def run_before_pages(self, source):
        """Runs the JavaScript source in every page opened from now on,
        before the page's own scripts (to take a feature of the browser away,
        for one)."""
        self._call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def open(self, url, timeout=30):
        """Opens url and waits for its document to load; returns the seconds
        from the navigation to that."""
        started = time.monotonic()
        result = self._call("Page.navigate", timeout=timeout, url=url)
        if result.get("errorText"):
            raise BrowserError(f"{url}: {result['errorText']}")
        self.wait_for("document.readyState === 'complete'", timeout=timeout)
        return time.monotonic() - started

    def reload(self, timeout=30):
        self._call("Page.reload", ignoreCache=True)
        time.sleep(0.1)
        self.wait_for("document.readyState === 'complete'", timeout=timeout)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (promises are
        awaited); an exception in the page is raised as a BrowserError."""
        result = self._call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                            awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text", "")
            raise BrowserError(f"{expression}: {text}")
        return result.get("result", {}).get("value")

    def wait_for(self, condition, timeout=30, interval=0.02):
        """Waits until the JavaScript condition is true in the page and
        returns its value; raises a BrowserError, with the page's console,
        when the time runs out."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(f"(() => {{ try {{ return {condition}; }} catch (e) {{ return null; }} }})()")
            except BrowserError:
                value = None  # the page is being replaced
            if value:
                return value
            if time.monotonic() >= deadline:
                raise BrowserError(f"not true after {timeout} s: {condition}\nconsole:\n"
                                   + "\n".join(self._console[-30:]))
            time.sleep(interval)

    def key(self, key, modifiers=()):
        """Presses and lets go a key by its DOM name ("Enter", "ArrowUp",
        "a", "F12"), with modifiers ("Alt", "Control", "Shift") held."""
        name, code, key_code, text = _key_description(key)
        bits = sum(_MODIFIER_BITS[modifier] for modifier in modifiers)
        if "Shift" in modifiers and len(text) == 1:
            name, text = name.upper(), text.upper()
        for modifier in modifiers:
            self._key_event("rawKeyDown", modifier, *_key_description(modifier)[1:3], "", bits)
        self._key_event("keyDown" if text else "rawKeyDown", name, code, key_code, text, bits)
        self._key_event("keyUp", name, code, key_code, "", bits)
        for modifier in reversed(modifiers):
            self._key_event("keyUp", modifier, *_key_description(modifier)[1:3], "", 0)

    def _key_event(self, kind, name, code, key_code, text, modifiers):
        params = {"type": kind, "key": name, "code": code, "windowsVirtualKeyCode": key_code,
                  "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            params["text"] = text
            params["unmodifiedText"] = text
        self._call("Input.dispatchKeyEvent", **params)

    def move_mouse(self, x, y):
        self._call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)

    def click(self, x, y, button="left"):
        """Moves the mouse to (x, y) of the viewport and clicks there."""
        self.move_mouse(x, y)
        for kind in ("mousePressed", "mouseReleased"):
            self._call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)

    def screenshot(self, path=None):
        """The viewport as PNG bytes, written to path when one is given."""
        data = base64.b64decode(self._call("Page.captureScreenshot", format="png")["data"])
        if path is not None:
            with open(path, "wb") as file:
                file.write(data)
        return data

    def console_lines(self):
        """What the page wrote on its console so far, errors included."""
        if self._connection is not None:
            self._collect_console()
        return list(self._console)


def read_png(data):
    """The pixels of an 8-bit RGB or RGBA PNG (as chromium's screenshots
    are): (width, height, rows), each row a bytes object of RGBA pixels.
    Enough for the tests to compare a screenshot with a picture pixel for
    pixel, without a picture library."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, idat, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("a PNG without its header")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"a PNG of depth {depth}, colour type {colour}, interlace {interlace}")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 0xFF
        previous = line
        if channels == 3:
            rgba = bytearray(width * 4)
            rgba[0::4], rgba[1::4], rgba[2::4] = line[0::3], line[1::3], line[2::3]
            rgba[3::4] = b"\xff" * width
            rows.append(bytes(rgba))
        else:
            rows.append(bytes(line))
    return width, height, rows


def _remote_text(remote):
    if "value" in remote:
        value = remote["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return remote.get("description", remote.get("type", ""))


# --- The command line -----------------------------------------------------------


class _Step(argparse.Action):
    """Keeps the steps in the order the command line gives them."""

    def __call__(self, parser, namespace, values, option_string=None):
        steps = getattr(namespace, "steps", None) or []
        steps.append((self.dest, values))
        namespace.steps = steps


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Open a page in Debian's headless chromium and drive it through the DevTools protocol.")
    parser.add_argument("--serve", metavar="FOLDER", help="serve FOLDER on 127.0.0.1 and open its page")
    parser.add_argument("--page", default="index.html", help="the page of the served folder (index.html)")
    parser.add_argument("--url", help="open this URL instead of a served page")
    parser.add_argument("--profile", metavar="DIR", help="the browser profile to use and keep (a fresh one if not)")
    parser.add_argument("--flag", action="append", default=[], metavar="FLAG",
                        help="one more chromium flag (--flag=--js-flags=--noexpose_wasm)")
    parser.add_argument("--before", action="append", default=[], metavar="JS",
                        help="run JS in the page before its own scripts")
    parser.add_argument("--timeout", type=float, default=60, help="seconds a --wait may take (60)")
    parser.add_argument("--wait", action=_Step, metavar="JS", help="wait until the JS condition is true")
    parser.add_argument("--eval", action=_Step, metavar="JS", help="print the value of the JS expression")
    parser.add_argument("--key", action=_Step, metavar="KEY", help="press a key (Enter, ArrowUp, a, Alt+Enter)")
    parser.add_argument("--click", action=_Step, metavar="X,Y", help="click at X,Y of the 800 x 600 viewport")
    parser.add_argument("--sleep", action=_Step, metavar="SECONDS", help="let the page run a while")
    parser.add_argument("--screenshot", action=_Step, metavar="PNG", help="save the viewport as a PNG")
    parser.add_argument("--console", action="store_true", help="print the page's console at the end")
    args = parser.parse_args(argv)
    if (args.serve is None) == (args.url is None):
        parser.error("give either --serve FOLDER or --url URL")

    server = StaticServer(args.serve) if args.serve else None
    failed = False
    try:
        with Browser(profile=args.profile, extra_flags=args.flag) as browser:
            for source in args.before:
                browser.run_before_pages(source)
            url = server.url(args.page) if server else args.url
            loaded = browser.open(url)
            print(f"opened {url} (loaded in {loaded * 1000:.0f} ms)")
            started = time.monotonic()
            try:
                for step, value in getattr(args, "steps", None) or []:
                    if step == "wait":
                        result = browser.wait_for(value, timeout=args.timeout)
                        waited = (time.monotonic() - started) * 1000
                        print(f"wait: {json.dumps(result)} ({waited:.0f} ms after the page loaded)")
                    elif step == "eval":
                        print(f"eval: {json.dumps(browser.evaluate(value))}")
                    elif step == "key":
                        *modifiers, key = value.split("+") if value != "+" else ["+"]
                        browser.key(key, modifiers)
                    elif step == "click":
                        x, y = (float(part) for part in value.split(","))
                        browser.click(x, y)
                    elif step == "sleep":
                        time.sleep(float(value))
                    elif step == "screenshot":
                        browser.screenshot(value)
                        print(f"screenshot: {value}")
            except BrowserError as error:
                print(f"failed: {error}", file=sys.stderr)
                failed = True
            if args.console:
                for line in browser.console_lines():
                    print(f"console {line}")
    finally:
        if server:
            server.close()
    return 1 if failed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BrowserError as error:
        print(f"chromium.py: {error}", file=sys.stderr)
        sys.exit(1)
