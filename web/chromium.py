"""Headless Chromium over the DevTools protocol, for the page's tests and the frame bench: the browser
(WebGL 2 on SwiftShader at 1280x720) and one tab of it at a time."""
import base64
import json
import os
import socket
import subprocess
import time
import urllib.request

import websocket  # Debian's python3-websocket


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def launch(profile, extra=()):
    """Chromium, headless, WebGL 2 on SwiftShader, with its DevTools on a free port: (process, port). The
    sandbox needs a non-root user."""
    port = free_port()
    command = ["chromium", "--headless=new", "--user-data-dir=" + profile, "--use-angle=swiftshader",
               "--enable-unsafe-swiftshader", "--window-size=1280,720", "--remote-debugging-port=%d" % port,
               "--no-first-run", "--autoplay-policy=user-gesture-required", *extra, "about:blank"]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), port


class Page:
    """One tab, opened on `url` and closed by close(): every page load of the test is a tab of its own, so
    that one load never waits on what the last left running. `first` is script run in the page before any
    of its own."""

    def __init__(self, debug_port, url, first=""):
        self.debug_port = debug_port
        target = None
        for _ in range(100):
            try:
                request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % debug_port,
                                                 method="PUT")
                target = json.load(urllib.request.urlopen(request))
                break
            except OSError:
                time.sleep(0.1)
        self.target = target["id"]
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], suppress_origin=True)
        self.next_id = 0
        self.console = []  # (kind, text)
        for method in ("Runtime.enable", "Log.enable", "Page.enable"):
            self.call(method)
        if first:
            self.call("Page.addScriptToEvaluateOnNewDocument", source=first)
        self.opened = time.monotonic()
        self.url = url.split("/")[-1]
        self.call("Page.navigate", url=url)

    def close(self):
        """Closes the tab; returns its console errors, each after the page's name."""
        self.ws.close()
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (self.debug_port, self.target)).read()
        return [self.url + ": " + e for e in self.errors()]

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append(("error", details.get("exception", {}).get("description", details["text"])))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.console.append(("error", params["entry"]["text"]))

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(method + ": " + message["error"]["message"])
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Takes the page's events for `seconds`."""
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            self.ws.settimeout(left)
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.ws.settimeout(None)

    def wait_for(self, text, seconds):
        """Seconds until a console line holds `text`, or None."""
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            if any(text in line for _, line in self.console):
                return time.monotonic() - start
            self.pump(0.05)
        return None

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code,
                      nativeVirtualKeyCode=code)

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)[
            "result"].get("value")

    def frame_times(self, count=300):
        """p50 and p95 of the time between animation frames, over `count` frames."""
        times = self.evaluate("""new Promise(done => { const t = []; let last = 0;
            function tick(now) { if (last) t.push(now - last); last = now;
              if (t.length < %d) requestAnimationFrame(tick); else done(t); }
            requestAnimationFrame(tick); })""" % count)
        times.sort()
        return "p50 %.1f ms, p95 %.1f ms over %d frames" % (times[len(times) // 2], times[int(len(times) * 0.95)],
                                                             len(times))

    def screenshot(self):
        """The tab's picture as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def errors(self):
        return [text for kind, text in self.console if kind == "error"]
