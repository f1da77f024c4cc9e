#!/usr/bin/python3
"""The browser half of bench/web_frames.sh: the page in headless Chromium (WebGL 2 on SwiftShader) at
1280x720 and one quality, timed by the game's own frame timer as bench/window/frames.scenario times the
native window: the menu, then a drive (Return for Play and Go, 7 s, then the throttle held), 120 frames
of warm-up and 600 timed frames each.

  frames.py PAGE_DIR QUALITY [SCREENSHOT_DIR]
Prints the game's "frame report:" lines, each after what it timed:
  "menu waited:" / "drive waited:"  as the page runs: a frame's time holds the browser's drawing of it
                                    (the swap waits for it, as a native swap on a software renderer
                                    does): the figure to compare with the native window's
  "menu issued:" / "drive issued:"  the wait turned off: the game's work alone, the drawing left to run
                                    in the browser's GPU process beside the next frame
and the time between animation frames over the timed frames ("menu rAF:"), which is what a player sees.
Last, "empty waited:": the same wait after an empty frame of the same canvas (bench/web/empty.html: a
clear and one triangle), the browser's own cost of a frame that the game's frames cannot go under.
"""
import http.server
import os
import shutil
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import chromium  # noqa: E402  (web/chromium.py)

PAGE_DIR, QUALITY = sys.argv[1], sys.argv[2]
SHOTS = sys.argv[3] if len(sys.argv) > 3 else ""


EMPTY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "empty.html")


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=PAGE_DIR, **kwargs)

    def translate_path(self, path):
        return EMPTY if path == "/empty.html" else super().translate_path(path)

    def log_message(self, *args):
        pass


def frames(page, count):
    """Waits `count` animation frames; returns the times between them, milliseconds."""
    return page.evaluate("""new Promise(done => { const t = []; let last = 0;
        function tick(now) { if (last) t.push(now - last); last = now;
          if (t.length < %d) requestAnimationFrame(tick); else done(t); }
        requestAnimationFrame(tick); })""" % count)


def report(page):
    """The game's frame report of the frames since the last one."""
    before = len(page.console)
    page.evaluate("Module._longhaul_report_frames(), 1")
    for _ in range(100):
        lines = [text for _, text in page.console[before:] if text.startswith("frame report:")]
        if lines:
            return lines[0]
        page.pump(0.05)
    raise RuntimeError("the page printed no frame report")


def timed(page, name, wait):
    frames(page, 120)
    report(page)
    intervals = sorted(frames(page, 600))
    print("%s %s: %s" % (name, "waited" if wait else "issued", report(page)), flush=True)
    print("%s rAF: p50 %.1f ms, p95 %.1f ms" % (name, intervals[len(intervals) // 2],
                                                 intervals[int(len(intervals) * 0.95)]), flush=True)


def shot(page, name):
    if SHOTS:
        with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
            f.write(page.screenshot())


def run(debug_port, url, wait):
    page = chromium.Page(debug_port, "about:blank")
    # Headless Chromium's 1280x720 window has a smaller page than that; the page itself is held at it.
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    page.call("Page.navigate", url=url)
    if page.wait_for("scene loaded: Menu", 60) is None:
        raise RuntimeError("the menu did not load")
    page.evaluate("Module._longhaul_wait_for_drawing(%d), 1" % wait)
    timed(page, "menu", wait)
    shot(page, "menu")
    page.key("Enter", 13)
    page.pump(1.0)
    page.key("Enter", 13)
    if page.wait_for("scene loaded: Game", 30) is None:
        raise RuntimeError("the drive did not start")
    page.pump(7.0)
    page.call("Input.dispatchKeyEvent", type="keyDown", key="ArrowUp", code="ArrowUp", windowsVirtualKeyCode=38,
              nativeVirtualKeyCode=38)
    timed(page, "drive", wait)
    shot(page, "drive")
    errors = page.close()
    if errors:
        raise RuntimeError("console errors: " + "; ".join(errors[:5]))


def empty(debug_port, url):
    page = chromium.Page(debug_port, "about:blank")
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    page.call("Page.navigate", url=url)
    page.pump(2.0)
    times = page.evaluate("""frameTimes.length = 0, new Promise(done => { const check = () =>
        frameTimes.length >= 600 ? done(frameTimes.slice(0, 600)) : setTimeout(check, 100); check(); })""")
    page.close()
    times.sort()
    print("empty waited: %d frames at 1280x720: p50 %.1f ms, p95 %.1f ms" % (
        len(times), times[len(times) // 2], times[int(len(times) * 0.95)]), flush=True)


server = http.server.ThreadingHTTPServer(("127.0.0.1", chromium.free_port()), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/index.html?quality=%s" % (server.server_address[1], QUALITY)
profile = tempfile.mkdtemp(prefix="longhaul-bench-")
browser, port = chromium.launch(profile)
try:
    for wait in (1, 0):
        run(port, url, wait)
    empty(port, "http://127.0.0.1:%d/empty.html" % server.server_address[1])
finally:
    browser.terminate()
    browser.wait(10)
    server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)
