#!/usr/bin/python3
"""Opens URL in headless Chromium, waits for the page's result, and prints the
fonts that rendered the text of its first word box, one "GLYPHS<tab>FAMILY"
per line, as Chromium reports them (DevTools CSS.getPlatformFontsForNode).
    page_font.py CHROMIUM URL PROFILE_DIR
Drives Chromium over --remote-debugging-pipe: no port, no client library."""
import fcntl
import json
import os
import subprocess
import sys
import time


class Browser:
    def __init__(self, chromium, profile):
        to_browser, self._write = os.pipe()
        self._read, from_browser = os.pipe()
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
                 "--remote-debugging-pipe", "--user-data-dir=" + profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def pipe_fds():
            # Chromium reads commands on fd 3 and writes replies on fd 4;
            # copies above them first, as the pipes may be 3 or 4 themselves.
            commands = fcntl.fcntl(to_browser, fcntl.F_DUPFD, 10)
            replies = fcntl.fcntl(from_browser, fcntl.F_DUPFD, 10)
            os.dup2(commands, 3)
            os.dup2(replies, 4)

        self._process = subprocess.Popen([chromium] + flags, preexec_fn=pipe_fds, close_fds=False,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self._buffer = b""
        self._next_id = 0

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._write, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._receive()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply["result"]

    def _receive(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._read, 65536)
            if not chunk:
                raise RuntimeError("chromium closed the pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def close(self):
        self._process.kill()
        self._process.wait()


def main(chromium, url, profile):
    browser = Browser(chromium, profile)
    try:
        target = browser.call("Target.createTarget", url="about:blank")["targetId"]
        session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        browser.call("Page.navigate", session, url=url)
        deadline = time.time() + 30
        state = None
        while state != "done" and time.time() < deadline:
            time.sleep(0.2)
            state = browser.call("Runtime.evaluate", session,
                                 expression="(document.getElementById('result') || {dataset: {}}).dataset.state",
                                 returnByValue=True)["result"].get("value")
        if state != "done":
            sys.exit("page_font: the page did not finish (state %r)" % state)
        browser.call("DOM.enable", session)
        browser.call("CSS.enable", session)
        root = browser.call("DOM.getDocument", session)["root"]["nodeId"]
        word = browser.call("DOM.querySelector", session, nodeId=root, selector=".word .w")["nodeId"]
        for font in browser.call("CSS.getPlatformFontsForNode", session, nodeId=word)["fonts"]:
            print("%d\t%s" % (font["glyphCount"], font["familyName"]))
    finally:
        browser.close()


if __name__ == "__main__":
    main(*sys.argv[1:4])
