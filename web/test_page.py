#!/usr/bin/python3
"""The page in headless Chromium over the DevTools protocol: the menu is drawn, Return (Play) opens the
garage and Return again (Go) starts a drive, a purchase made in one page load is there after a reload
(IndexedDB), the configuration document comes from the local server, and the console has no error.

  test_page.py PAGE_DIR [SCREENSHOT_DIR]
Prints one line per check and "N passed, N failed" at the end; exits 1 when a check failed.
"""
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import chromium  # beside this file

PAGE_DIR = sys.argv[1]
# A folder for the screenshots taken, when given.
SHOTS = sys.argv[2] if len(sys.argv) > 2 else ""
RESULTS = []


def check(name, ok, detail=""):
    RESULTS.append(ok)
    print(("ok    " if ok else "FAIL  ") + name + (": " + detail if detail else ""), flush=True)


# The local server: the page's files, test settings whose configuration address is this server, the
# configuration document (counted) and two scenario scripts.
HTTP_PORT = chromium.free_port()
CONFIG_GETS = []
with open(os.path.join(PAGE_DIR, "..", "..", "..", "..", "assets", "settings.json")) as f:
    SETTINGS = json.load(f)
with open(os.path.join(PAGE_DIR, "..", "..", "..", "..", "assets", "adconfig.json")) as f:
    ADCONFIG = f.read()
SETTINGS["jsonLink"] = "http://127.0.0.1:%d/served-adconfig.json" % HTTP_PORT
EXTRA = {
    "/test-settings.json": json.dumps(SETTINGS),
    "/served-adconfig.json": ADCONFIG,
    "/buy.scenario": "frames 5\npress Canvas/MenuDialog/PlayButton\npress Canvas/GarageDialog/RightButton\n"
    "press Canvas/GarageDialog/RightButton\npress Canvas/GarageDialog/RightButton\n"
    "press Canvas/GarageDialog/BuyButton3\nexpect pref carpurchased3 == 1\napp quit\n",
    "/bought.scenario": "frames 2\nexpect pref carpurchased3 == 1\nexpect pref coinsReward == 19000\n",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=PAGE_DIR, **kwargs)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path in EXTRA:
            if path == "/served-adconfig.json":
                CONFIG_GETS.append(self.headers.get("Origin"))
            body = EXTRA[path].encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json" if path.endswith(".json") else "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", HTTP_PORT), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
BASE = "http://127.0.0.1:%d/index.html" % HTTP_PORT

profile = tempfile.mkdtemp(prefix="longhaul-chromium-")
browser, debug_port = chromium.launch(profile)


ERRORS = []  # console errors of every page opened


class Page(chromium.Page):
    def __init__(self, url, first=""):
        super().__init__(debug_port, url, first)

    def close(self):
        ERRORS.extend(super().close())

    def pixels(self, name):
        png = self.screenshot()
        if SHOTS:
            with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
                f.write(png)
        return decode_png(png)


def decode_png(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG."""
    pos, chunks = 8, b""
    width = height = channels = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colours(shot, step=16):
    width, height, channels, rows = shot
    seen = set()
    for y in range(0, height, step):
        for x in range(0, width, step):
            seen.add(rows[y][x * channels:x * channels + 3])
    return seen


def difference(a, b, step=16):
    """Share of sampled pixels that differ between two shots."""
    width, height, channels, rows_a = a
    rows_b = b[3]
    changed = total = 0
    for y in range(0, height, step):
        for x in range(0, width, step):
            total += 1
            changed += rows_a[y][x * channels:x * channels + 3] != rows_b[y][x * channels:x * channels + 3]
    return changed / total


try:
    settings = "?settings=test-settings.json"

    # A purchase in one page load, looked for in the next: the store on IndexedDB.
    page = Page(BASE + settings + "&scenario=buy.scenario")
    check("a purchase is made in the page", page.wait_for("scenario passed", 30) is not None)
    # The save reaches IndexedDB a moment after the game made it; the tab closes once it has.
    for _ in range(50):
        if page.evaluate("Module.savedToIndexedDb || 0"):
            break
        page.pump(0.1)
    page.close()
    page = Page(BASE + settings + "&scenario=bought.scenario")
    kept = page.wait_for("scenario passed", 30)
    failed = [line for _, line in page.console if "FAILED" in line or "found:" in line]
    check("the purchase survives a reload (IndexedDB)", kept is not None, "; ".join(failed[:4]))
    page.close()

    # The menu: time from opening the page to its first frame, and a picture with more than a few colours.
    config_gets = len(CONFIG_GETS)
    # WebGL's own answers to the state queries the page keeps, counted before the page takes the context.
    page = Page(BASE + settings, """window.askedGpu = {};
        const ask = WebGL2RenderingContext.prototype.getParameter;
        WebGL2RenderingContext.prototype.getParameter = function (name) {
          askedGpu[name] = (askedGpu[name] || 0) + 1;
          return ask.call(this, name);
        };""")
    loaded = page.wait_for("scene loaded: Menu", 30)
    check("the menu scene loads", loaded is not None)
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(1))))")
    print("time from opening the page to the first menu frame: %.2f s" % (time.monotonic() - page.opened),
          flush=True)
    page.pump(1.0)
    menu = page.pixels("menu")
    check("the menu is drawn", len(colours(menu)) > 20, "%d colours sampled" % len(colours(menu)))
    check("the configuration document is fetched from the local server", len(CONFIG_GETS) > config_gets,
          "%d request(s)" % (len(CONFIG_GETS) - config_gets))

    print("menu frames: " + page.frame_times(), flush=True)

    # Return is the confirm key: Play in the menu, Go in the garage.
    page.key("Enter", 13)
    page.pump(1.0)
    garage = page.pixels("garage")
    check("Play opens the garage", difference(menu, garage) > 0.2,
          "%.0f%% of the picture changed" % (100 * difference(menu, garage)))
    page.key("Enter", 13)
    check("Go starts a drive", page.wait_for("scene loaded: Game", 20) is not None)
    page.pump(2.0)
    page.pixels("drive")
    print("drive frames: " + page.frame_times(), flush=True)
    # The UI's renderer asks for the scissor box and blend state every frame; each asked of WebGL waits
    # for the frame's drawing. The page answers them, and what it answers is what WebGL holds.
    kept = page.evaluate("""(() => { const gl = Module.ctx || GLctx;
        const names = [gl.SCISSOR_BOX, gl.BLEND_SRC_RGB, gl.BLEND_DST_RGB, gl.BLEND_SRC_ALPHA, gl.BLEND_DST_ALPHA,
                       gl.BLEND_EQUATION_RGB, gl.BLEND_EQUATION_ALPHA];
        const real = (name) => WebGL2RenderingContext.prototype.getParameter.call(gl, name);
        return { asked: Math.max(...names.map((name) => askedGpu[name] || 0)),
                 wrong: names.filter((name) => String(gl.getParameter(name)) !== String(real(name))) }; })()""")
    check("the page answers the UI's state queries without asking WebGL each frame", kept["asked"] <= 1,
          "asked WebGL %d times" % kept["asked"])
    check("the page's answers are WebGL's state", not kept["wrong"], "wrong for %s" % kept["wrong"])
    audio = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
    check("sound runs after the first key", audio == "running", "audio context " + str(audio))
    page.close()

    check("the console has no error", not ERRORS, "; ".join(ERRORS[:5]))
finally:
    browser.terminate()
    try:
        browser.wait(10)
    except subprocess.TimeoutExpired:
        browser.kill()
    server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)

passed = sum(RESULTS)
print("%d passed, %d failed" % (passed, len(RESULTS) - passed))
sys.exit(0 if passed == len(RESULTS) else 1)
