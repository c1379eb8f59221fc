"""Debian's firefox-esr, headless, driven over WebDriver BiDi: Debian has no
geckodriver, and Firefox speaks BiDi itself on --remote-debugging-port.
A small client over python3-websocket, and Firefox with the methods of
browser.BaseBrowser that the tests use."""
import base64
import json
import os
import shutil
import subprocess

import browser

try:
    import websocket
except ImportError:  # pragma: no cover - the environment decides
    browser.missing("python3-websocket (websocket for /usr/bin/python3)")


class BidiError(AssertionError):
    pass


class Connection:
    """Commands and their answers over one WebSocket; the events that come
    in between are kept in `events` for whoever reads them."""

    def __init__(self, url):
        # Firefox refuses a connection that names an Origin. No timeout: an
        # answer is waited for however long a loaded machine takes, and a
        # browser that never answers is ended by the ctest timeout.
        self.socket = websocket.create_connection(url, timeout=None, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def command(self, method, **params):
        self.next_id += 1
        number = self.next_id
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if message.get("type") == "error":
                    raise BidiError("%s: %s: %s" % (method, message.get("error"),
                                                    message.get("message")))
                return message["result"]
            if message.get("type") == "event":
                self.events.append(message)

    def take_events(self, method):
        taken = [e["params"] for e in self.events if e["method"] == method]
        self.events = [e for e in self.events if e["method"] != method]
        return taken

    def close(self):
        self.socket.close()


class Element:
    """A node of the page, by the shared id that BiDi gives it."""

    def __init__(self, shared_id):
        self.shared_id = shared_id


def serialize(value):
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [serialize(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, serialize(v)] for k, v in value.items()]}
    if isinstance(value, Element):
        return {"sharedId": value.shared_id}
    raise TypeError("cannot hand %r to the page" % (value,))


def deserialize(remote):
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        value = remote["value"]
        return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                "-Infinity": float("-inf")}.get(value, value) if isinstance(value, str) else value
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind in ("array", "nodelist", "htmlcollection", "set"):
        return [deserialize(v) for v in remote.get("value", [])]
    if kind == "object":
        return {k if isinstance(k, str) else deserialize(k): deserialize(v)
                for k, v in remote.get("value", [])}
    if kind == "node":
        return Element(remote["sharedId"])
    raise BidiError("a value of type %s from the page" % kind)


def key_actions(*keys):
    """The key presses of the keys and texts, as Selenium's send_keys
    makes them: a modifier (Control) stays down to the end."""
    actions, held = [], []
    for text in keys:
        for char in text:
            if char == browser.Keys.CONTROL:
                actions.append({"type": "keyDown", "value": char})
                held.append(char)
            else:
                actions += [{"type": "keyDown", "value": char}, {"type": "keyUp", "value": char}]
    actions += [{"type": "keyUp", "value": char} for char in reversed(held)]
    return actions


PREFERENCES = {
    "browser.download.dir": None,  # the run's folder
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False,
    "browser.download.start_downloads_in_tmp_dir": False,
    "browser.download.alwaysOpenPanel": False,
    "browser.download.panel.shown": True,
    "browser.download.manager.showWhenStarting": False,
    "browser.helperApps.neverAsk.saveToDisk": "application/octet-stream,text/plain",
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "extensions.update.enabled": False,
}


class Firefox(browser.BaseBrowser):
    """One headless firefox-esr on a fresh profile, over WebDriver BiDi."""

    engine = "firefox"
    cannot = {
        "Enter on a button": "the key events of Firefox's BiDi reach the focused "
                             "button (keydown, keyup) but do not activate it, "
                             "neither Enter nor Space: the button is clicked "
                             "once the keys have brought the focus to it",
        "slow processor": "WebDriver BiDi has no way to slow the processor down "
                          "for a page",
        "keyboard focus": "a focus that the keys of Firefox's BiDi move (Tab) is "
                          "not taken for a keyboard's, so :focus-visible does not "
                          "match: the focus ring is read from the page's rule",
    }

    def __init__(self, width=1200, height=900):
        program = browser.find_program(["firefox-esr", "firefox"])
        if not program:
            browser.missing("firefox-esr")
        browser.BaseBrowser.__init__(self)
        profile = os.path.join(self.scratch, "profile")
        os.mkdir(profile)
        preferences = dict(PREFERENCES)
        preferences["browser.download.dir"] = self.downloads
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in preferences.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        port = browser.free_port()
        home = os.path.join(self.scratch, "home")
        os.mkdir(home)
        self.log = open(os.path.join(self.scratch, "firefox.log"), "wb")
        env = dict(os.environ, HOME=home, MOZ_HEADLESS="1")
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen(
            [program, "--headless", "--no-remote", "--profile", profile,
             "--remote-debugging-port", str(port), "about:blank"],
            env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            browser.wait_for_port(port, self.process)
            self.bidi = Connection("ws://127.0.0.1:%d/session" % port)
            self.bidi.command("session.new", capabilities={"alwaysMatch": {
                "acceptInsecureCerts": True, "unhandledPromptBehavior": {"default": "ignore"}}})
            tree = self.bidi.command("browsingContext.getTree", maxDepth=0)
            self.context = tree["contexts"][0]["context"]
            self.bidi.command("script.addPreloadScript",
                              functionDeclaration="() => {" + browser.PAGE_HOOKS + "}")
            self.bidi.command("session.subscribe",
                              events=["network.beforeRequestSent", "log.entryAdded"])
            self.viewport(width, height)
        except BaseException:
            self.process.kill()
            raise

    def close(self):
        try:
            try:
                self.bidi.command("browser.close")
            except Exception:
                pass
            self.bidi.close()
        finally:
            browser.stop_process(self.process, 20, ask=False)
            self.log.close()
            browser.BaseBrowser.close(self)

    # ---- the primitives of BaseBrowser ----

    def js(self, script, *arguments, promise=False):
        """The script's value; with promise=True, what the promise it
        gives resolves to."""
        result = self.bidi.command(
            "script.callFunction", functionDeclaration="function () {\n%s\n}" % script,
            arguments=[serialize(a) for a in arguments], this={"type": "undefined"},
            target={"context": self.context}, awaitPromise=promise, resultOwnership="none",
            serializationOptions={"maxObjectDepth": 4, "maxDomDepth": 0})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BidiError("the script failed: %s\n%s" % (details.get("text"), script[:500]))
        return deserialize(result["result"])

    def navigate(self, url):
        self.bidi.command("browsingContext.navigate", context=self.context, url=url,
                          wait="complete")

    def reload(self):
        self.bidi.command("browsingContext.reload", context=self.context, wait="complete")

    def find(self, css):
        element = self.js("return document.querySelector(arguments[0]);", css)
        if element is None:
            raise BidiError("no element " + css)
        return element

    def find_all(self, css):
        return self.js("return Array.from(document.querySelectorAll(arguments[0]));", css)

    def perform(self, *sources):
        self.bidi.command("input.performActions", context=self.context, actions=list(sources))

    def click_element(self, element):
        """A click of the mouse at the middle of the element, brought into
        view first. Firefox scrolls a field that keys were typed into to
        its caret at a later frame, after the key actions have been
        answered: that scroll would come after the element's scroll into
        view and the click would hit what the page shows there. So two
        frames are waited for before the scroll, and one after it, before
        the element's place is read."""
        x, y = self.js("""
            var e = arguments[0];
            function frame(then) { requestAnimationFrame(function () { then(); }); }
            return new Promise(function (done) {
              frame(function () { frame(function () {
                e.scrollIntoView({block: 'center', inline: 'center', behavior: 'instant'});
                frame(function () {
                  var box = e.getBoundingClientRect();
                  done([Math.floor(box.left + box.width / 2), Math.floor(box.top + box.height / 2)]);
                });
              }); });
            });""", element, promise=True)
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})

    def focus(self, element):
        if not self.js("return document.activeElement === arguments[0];", element):
            self.click_element(element)

    def clear(self, element):
        if self.js("return arguments[0].value;", element):
            self.send_keys(element, browser.Keys.CONTROL, "a")
            self.send_keys(element, browser.Keys.DELETE)

    def send_keys(self, element, *keys):
        self.focus(element)
        self.press(*keys)

    def press(self, *keys):
        """The keys pressed where the focus is, one after another."""
        self.perform({"type": "key", "id": "keyboard", "actions": key_actions(*keys)})

    def set_file(self, element, path):
        self.bidi.command("input.setFiles", context=self.context,
                          element={"sharedId": element.shared_id}, files=[path])

    # ---- tabs: a second browsing context of the same profile ----

    def tab(self):
        """The tab that the methods act on."""
        return self.context

    def new_tab(self):
        """A new tab, blank, from now on the one acted on."""
        made = self.bidi.command("browsingContext.create", type="tab")
        self.context = made["context"]
        return self.context

    def use_tab(self, context):
        """The tab brought to the front, so that the keys reach it."""
        self.context = context
        self.bidi.command("browsingContext.activate", context=context)

    # ---- what only the driver can do ----

    def viewport(self, width, height):
        self.bidi.command("browsingContext.setViewport", context=self.context,
                          viewport={"width": width, "height": height}, devicePixelRatio=1)

    def screenshot(self, path):
        result = self.bidi.command("browsingContext.captureScreenshot", context=self.context,
                                   origin="document")
        with open(path, "wb") as f:
            f.write(base64.b64decode(result["data"]))

    def print_pdf(self):
        """On A4, as the page's @page asks."""
        result = self.bidi.command("browsingContext.print", context=self.context,
                                   background=False, page={"width": 21.0, "height": 29.7},
                                   shrinkToFit=False)
        return base64.b64decode(result["data"])

    def console(self):
        """The console's entries since the last call, and what the page's
        hooks recorded."""
        entries = self.bidi.take_events("log.entryAdded")
        return [e.get("text") or "" for e in entries] + self.reports()

    def requests(self):
        """Every URL that the browser asked for since the last call."""
        self.bidi.command("session.status")  # the events up to now
        return [e["request"]["url"] for e in self.bidi.take_events("network.beforeRequestSent")]
