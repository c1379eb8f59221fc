"""The page zerizo.html in three browser engines, each on a fresh profile
of its own: the page is opened from file:// as a student opens it, and
every download lands in a folder of the run.

- chromium: Debian's chromium, headless, through chromium-driver and
  Selenium (python3-selenium);
- webkit: Debian's MiniBrowser of webkit2gtk-4.1, through WebKitWebDriver
  (webkit2gtk-driver) and Selenium, on an Xvfb display of its own (xvfb):
  MiniBrowser has no headless mode;
- firefox: Debian's firefox-esr, headless, over WebDriver BiDi with the
  small client of bidi.py (python3-websocket): Debian has no geckodriver.

Browser(engine=...) gives one of them; all three have the methods below,
which are all the tests use. What an engine cannot do it says in
`cannot`, with the reason, and the tests read that.

CI=true makes a missing browser, driver or library a failure; elsewhere
the tests report it and stop with the code that CTest takes for a skip.
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP_CODE = 77
ENGINES = ("chromium", "webkit", "firefox")


def running_in_ci():
    return os.environ.get("CI") == "true"


def missing(what):
    """Ends the run: fails in CI, else skips."""
    print("missing: " + what, file=sys.stderr)
    sys.exit(1 if running_in_ci() else SKIP_CODE)


class Keys:
    """The WebDriver key codes (as Selenium's Keys), the same for every
    engine."""
    TAB = "\ue004"
    ENTER = "\ue007"
    SHIFT = "\ue008"
    CONTROL = "\ue009"
    DELETE = "\ue017"


def find_program(names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# How long a wait lasts before it says what it waits for on standard
# error, once: a hint for whoever reads the log of a hung test. The wait
# goes on; a state that never comes is ended by the ctest timeout of the
# group (900 s), so that no load of the machine decides a test.
HANG_SECONDS = 300


def wait_until(condition, what, poll=0.01):
    """Polls condition until it gives a true value, which it returns: a wait
    for a state, with a pause of `poll` between looks, and no time after
    which it fails. `what` (a text, or a function giving one) names the
    state in the hint at HANG_SECONDS."""
    hint_at = time.monotonic() + HANG_SECONDS
    while True:
        value = condition()
        if value:
            return value
        if hint_at is not None and time.monotonic() > hint_at:
            print("still waiting for %s" % (what() if callable(what) else what), file=sys.stderr)
            hint_at = None
        time.sleep(poll)


def stop_process(process, grace, ask=True):
    """Ends a helper process of a test (a display, a driver, a browser):
    asks it to end (SIGTERM, unless `ask` is false because it was asked
    already), gives it `grace` seconds, and kills it after that. Only the
    way it ends depends on the time, never the test's outcome."""
    if ask:
        process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# Records in the page what a driver without a console log cannot read:
# uncaught errors, rejections nobody handled, and refusals of the page's
# Content-Security-Policy, in the words of Chromium's console.
PAGE_HOOKS = """
if (!window.zerizoReports) {
  window.zerizoReports = [];
  window.addEventListener('error', function (e) {
    window.zerizoReports.push('error: ' + e.message);
  });
  window.addEventListener('unhandledrejection', function (e) {
    window.zerizoReports.push('unhandled rejection: ' + e.reason);
  });
  document.addEventListener('securitypolicyviolation', function (e) {
    var kind = /^style/.test(e.effectiveDirective) ? 'style' : 'script';
    window.zerizoReports.push('Content Security Policy (' + e.effectiveDirective +
      ') refused ' + (e.blockedURI === 'inline' ? 'inline ' + kind : e.blockedURI));
  }, true);
}
"""

# The rules of @media print made the page's, those of @media screen none:
# print media for an engine whose driver cannot emulate it. A script may
# change the page's style sheets under its Content-Security-Policy.
PRINT_MEDIA = """
Array.from(document.styleSheets).forEach(function (sheet) {
  Array.from(sheet.cssRules).forEach(function (rule) {
    if (!rule.media) return;
    var text = rule.media.mediaText;
    if (/\\bprint\\b/.test(text) && !/\\bscreen\\b/.test(text)) rule.media.mediaText = 'all';
    else if (/\\bscreen\\b/.test(text) && !/\\bprint\\b/.test(text)) rule.media.mediaText = 'not all';
  });
});
"""


class BaseBrowser:
    """What all engines share: the download folder, the page's own
    elements and the downloads the page hands over."""

    engine = None
    # What the engine cannot do, each with the reason; the tests read it.
    cannot = {}
    # The endings of files that a download still writes.
    PARTIAL = (".crdownload", ".part", ".wkdownload", ".download")

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="zerizo-web-%s-" % self.engine)
        self.downloads = os.path.join(self.scratch, "downloads")
        os.mkdir(self.downloads)

    def can(self, what):
        return what not in self.cannot

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    # ---- the page ----

    def open(self, page):
        self.navigate("file://" + os.path.abspath(page))
        self.wait_ready()

    def wait_ready(self):
        self.wait(lambda: self.js("return document.body &&"
                                  " document.body.getAttribute('data-ready');") == "1",
                  "the page ready")
        self.js(PAGE_HOOKS)

    def wait(self, condition, what="a condition"):
        return wait_until(condition, what)

    def active_id(self):
        return self.js("return document.activeElement ? document.activeElement.id : null;")

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).innerText;", element_id)

    def type_key_word(self, key_word, enter=True):
        field = self.find("#heslo")
        self.clear(field)
        # Typing a long text is slow; a person pastes it.
        if len(key_word) > 200:
            self.js("arguments[0].value = arguments[1];", field, key_word)
        elif not self.can("type beyond U+FFFF") and any(ord(c) > 0xFFFF for c in key_word):
            # Pasted, as a phone's emoji keyboard puts the character in:
            # the engine's keys leave it out (self.cannot says why).
            self.js("arguments[0].value = arguments[1];"
                    " arguments[0].dispatchEvent(new InputEvent('input',"
                    " {bubbles: true, inputType: 'insertFromPaste'}));", field, key_word)
        elif key_word:
            self.send_keys(field, key_word)
        if enter:
            self.send_keys(field, Keys.ENTER)

    def fill(self, answers):
        """Types each answer into its field as a person would."""
        fields = self.find_all("#pole input")
        for field, answer in zip(fields, answers):
            if self.js("return arguments[0].value;", field):
                self.send_keys(field, Keys.CONTROL, "a")
                self.send_keys(field, Keys.DELETE)
            if answer:
                self.send_keys(field, answer)

    def fill_quickly(self, answers):
        """The same as fill, the text put in by the page's own input event."""
        self.js("""
            var fields = document.querySelectorAll('#pole input');
            arguments[0].forEach(function (a, i) {
              fields[i].value = a;
              fields[i].dispatchEvent(new Event('input', {bubbles: true}));
            });""", answers)

    def click(self, element_id):
        self.click_element(self.find("#" + element_id))

    def click_download(self, name):
        """The button of the run's file `name` (zerizo_s.txt, ...); the four
        files besides the sheet and the solution are behind a fold."""
        if name not in ("zerizo_s.txt", "zerizo_u.dat") and not self.js(
                "return document.querySelector('#zadani details').open;"):
            self.click_element(self.find("#zadani details summary"))
        self.click_element(self.find(".stahnout[data-soubor='%s']" % name))

    def upload(self, path):
        self.set_file(self.find("#soubor"), os.path.abspath(path))

    def reports(self):
        """What the page's hooks recorded since the last call."""
        return self.js("var r = window.zerizoReports || []; window.zerizoReports = [];"
                       " return r;")

    def print_media(self):
        self.js(PRINT_MEDIA)

    # ---- downloads ----

    def take_download(self, name):
        """The bytes of the download `name`, which is then removed."""
        path = os.path.join(self.downloads, name)

        def done():
            return os.path.exists(path) and self.download_finished(path)
        self.wait(done, lambda: "the download %s (folder: %s)" % (name, os.listdir(self.downloads)))
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return data

    def download_finished(self, path):
        """Whether the download at `path`, which exists, is written whole:
        when no file of the folder is one that a download still writes."""
        return not [f for f in os.listdir(self.downloads) if f.endswith(self.PARTIAL)]

    def capture_downloads(self):
        """From now on, until the page is loaded again, a download of the
        page (a link with a download name clicked) is kept in the page
        instead of being handed to the browser: take_captured gives its name
        and bytes. Headless Chromium 156 now and then starts no download
        at all for one of a long run of clicks; the bytes and the name the
        page gives are the same either way."""
        self.js("""
            window.zerizoCaptured = [];
            var original = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
              if (!this.download) return original.call(this);
              window.zerizoCaptured.push([this.download, this.href]);
            };""")

    def take_captured(self):
        """The name and bytes of the first download kept by
        capture_downloads, which is then removed."""
        taken = self.js("return window.zerizoCaptured.shift() || null;")
        if taken is None:
            raise AssertionError("the page gave no download")
        name, href = taken
        head, _, data = href.partition(",")
        if head != "data:application/octet-stream;base64":
            raise AssertionError("a download that is no base64 data: URL: " + head)
        return name, base64.b64decode(data)


class SeleniumBrowser(BaseBrowser):
    """An engine that Selenium drives through a WebDriver server."""

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def navigate(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def find(self, css):
        return self.driver.find_element(self.By.CSS_SELECTOR, css)

    def find_all(self, css):
        return self.driver.find_elements(self.By.CSS_SELECTOR, css)

    def click_element(self, element):
        element.click()

    def clear(self, element):
        element.clear()

    def send_keys(self, element, *keys):
        element.send_keys(*keys)

    def set_file(self, element, path):
        element.send_keys(path)

    def press(self, *keys):
        """The keys pressed where the focus is, one after another."""
        self.ActionChains(self.driver).send_keys(*keys).perform()

    # ---- tabs: a second one of the same browser and profile ----

    def tab(self):
        """The tab that the methods act on."""
        return self.driver.current_window_handle

    def new_tab(self):
        """A new tab, blank, from now on the one acted on."""
        self.driver.switch_to.new_window("tab")
        return self.tab()

    def use_tab(self, handle):
        self.driver.switch_to.window(handle)

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def close(self):
        try:
            self.driver.quit()
        finally:
            BaseBrowser.close(self)


def import_selenium(cls):
    try:
        from selenium import webdriver
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
    except ImportError:  # pragma: no cover - the environment decides
        missing("python3-selenium (Selenium for /usr/bin/python3)")
    cls.By = By
    cls.ActionChains = ActionChains
    return webdriver


class Chromium(SeleniumBrowser):
    """One headless chromium with its own profile and download folder."""

    engine = "chromium"
    cannot = {}

    def __init__(self, width=1200, height=900):
        webdriver = import_selenium(SeleniumBrowser)
        from selenium.webdriver.chrome.service import Service
        chromium = find_program(["chromium", "chromium-browser"])
        driver = find_program(["chromedriver", "chromium-driver"])
        if not chromium:
            missing("chromium")
        if not driver:
            missing("chromium-driver")
        BaseBrowser.__init__(self)
        self.size = (width, height)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--disable-extensions",
                     "--user-data-dir=" + os.path.join(self.scratch, "profile"),
                     "--window-size=%d,%d" % (max(width, 800), height)):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
            "download.directory_upgrade": True,
            "safebrowsing.enabled": False,
        })
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self.driver.execute_cdp_cmd("Network.enable", {})
        if width < 800:
            # A headless window is at least 500 px wide: a phone's screen
            # is emulated.
            self.viewport(width, height)
        self.requests()  # the browser's own start is not the page's

    def viewport(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 800})

    def print_media(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})

    def slow_down(self, rate):
        """The processor `rate` times slower for the page (1: as it is)."""
        self.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})

    def print_pdf(self):
        result = self.driver.execute_cdp_cmd("Page.printToPDF", {
            "printBackground": False, "preferCSSPageSize": True})
        return base64.b64decode(result["data"])

    def console(self):
        """The messages of the browser's console since the last call."""
        return [e["message"] for e in self.driver.get_log("browser")] + self.reports()

    def requests(self):
        """Every URL that the browser asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


class Xvfb:
    """An X display of its own on a free number."""

    def __init__(self):
        program = find_program(["Xvfb"])
        if not program:
            missing("Xvfb (xvfb)")
        read, write = os.pipe()
        self.process = subprocess.Popen(
            [program, "-displayfd", str(write), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"], pass_fds=(write,),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise AssertionError("Xvfb gave no display")
        self.display = ":" + number

    def close(self):
        stop_process(self.process, 10)


def wait_for_port(port, process):
    def listening():
        if process.poll() is not None:
            raise AssertionError("the driver ended with %s" % process.returncode)
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", port)) == 0
    wait_until(listening, "port %d" % port, 0.05)


def minibrowser():
    """MiniBrowser of the webkit2gtk-4.1 package, found by dpkg."""
    for package in ("libwebkit2gtk-4.1-0",):
        listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True)
        for line in listing.stdout.splitlines():
            if line.endswith("/webkit2gtk-4.1/MiniBrowser") and os.access(line, os.X_OK):
                return line
    return None


class WebKit(SeleniumBrowser):
    """One MiniBrowser of WebKitGTK on an Xvfb display of its own, with a
    HOME of its own whose XDG download folder is the run's."""

    engine = "webkit"
    cannot = {
        "network log": "WebKitWebDriver shows no requests; the page's own resource "
                       "timings are all there is to read",
        "pdf": "WebKitWebDriver does not print a page",
        "console": "WebKitWebDriver has no console log, and no script of the driver "
                   "runs in a page before the page's own: what the page's hooks record "
                   "after it is ready is all there is, and a refusal of the policy "
                   "while the page loads is seen by its effect alone",
        "type beyond U+FFFF": "WebKitWebDriver's keys leave out a character beyond "
                              "U+FFFF (an emoji): 'AB\U0001F600' typed is 'AB'",
        "slow processor": "WebKitWebDriver cannot slow the processor down for a page",
        "390 px": "MiniBrowser's tool bar keeps its window at least 447 px wide, and "
                  "WebKitWebDriver emulates no screen: the page is laid out at the "
                  "narrowest width the window takes",
    }

    def __init__(self, width=1200, height=900):
        webdriver = import_selenium(SeleniumBrowser)
        from selenium.webdriver.remote.file_detector import UselessFileDetector
        driver = find_program(["WebKitWebDriver"])
        if not driver:
            missing("WebKitWebDriver (webkit2gtk-driver)")
        binary = minibrowser()
        if not binary:
            missing("MiniBrowser (libwebkit2gtk-4.1-0)")
        BaseBrowser.__init__(self)
        home = os.path.join(self.scratch, "home")
        config = os.path.join(home, ".config")
        os.makedirs(config)
        with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOWNLOAD_DIR="%s"\n' % self.downloads)
        self.xvfb = Xvfb()
        env = dict(os.environ, HOME=home, DISPLAY=self.xvfb.display,
                   XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("WAYLAND_DISPLAY", None)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        port = free_port()
        self.output = open(os.path.join(self.scratch, "driver.log"), "wb")
        self.server = subprocess.Popen([driver, "--port=%d" % port, "--host=127.0.0.1"],
                                       env=env, stdin=subprocess.DEVNULL,
                                       stdout=self.output, stderr=subprocess.STDOUT)
        try:
            wait_for_port(port, self.server)
            options = webdriver.WebKitGTKOptions() if hasattr(webdriver, "WebKitGTKOptions") \
                else None
            capabilities = {
                "browserName": "MiniBrowser",
                "webkitgtk:browserOptions": {
                    "binary": binary,
                    "args": ["--automation"],
                },
            }
            if options is not None:
                for name, value in capabilities.items():
                    options.set_capability(name, value)
                self.driver = webdriver.Remote("http://127.0.0.1:%d" % port, options=options)
            else:  # pragma: no cover
                self.driver = webdriver.Remote("http://127.0.0.1:%d" % port,
                                               desired_capabilities=capabilities)
        except BaseException:
            self.server.kill()
            self.xvfb.close()
            raise
        self.driver.file_detector = UselessFileDetector()
        self.viewport(width, height)

    def viewport(self, width, height):
        """The window made so large that the page's viewport has the size."""
        self.driver.set_window_size(width, height)
        inner = self.driver.execute_script("return [window.innerWidth, window.innerHeight];")
        self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])

    def download_finished(self, path):
        """WebKit writes a download under its own name from the start: the
        file is there, empty, before its bytes are. It is whole when no
        process has it open any more."""
        real = os.path.realpath(path)
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            fds = "/proc/%s/fd" % pid
            try:
                for fd in os.listdir(fds):
                    if os.readlink(os.path.join(fds, fd)) == real:
                        return False
            except OSError:  # a process that ended, or one not ours
                continue
        return True

    def print_pdf(self):
        raise AssertionError(self.cannot["pdf"])

    def console(self):
        """What the page's hooks recorded since the last call."""
        return self.reports()

    def requests(self):
        """The resources the page asked for, as its own timings show them."""
        return self.js("return performance.getEntriesByType('resource')"
                       ".map(function (e) { return e.name; });")

    def close(self):
        try:
            SeleniumBrowser.close(self)
        finally:
            stop_process(self.server, 10)
            self.output.close()
            self.xvfb.close()


def Browser(width=1200, height=900, engine=None):
    """The browser of `engine`, or of $ZERIZO_WEB_ENGINE, chromium when
    neither says."""
    engine = engine or os.environ.get("ZERIZO_WEB_ENGINE") or "chromium"
    if engine == "chromium":
        return Chromium(width, height)
    if engine == "webkit":
        return WebKit(width, height)
    if engine == "firefox":
        import bidi
        return bidi.Firefox(width, height)
    raise ValueError("no engine " + engine)
