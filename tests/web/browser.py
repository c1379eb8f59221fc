"""Debian's chromium, driven by chromium-driver through Selenium, on a
fresh profile: the page is opened from file:// as a student opens it, and
every download lands in a folder of the run.

CI=true makes a missing browser, driver or Selenium a failure; elsewhere
the tests report it and stop with the code that CTest takes for a skip.
"""
import base64
import json
import os
import shutil
import sys
import tempfile
import time

SKIP_CODE = 77


def running_in_ci():
    return os.environ.get("CI") == "true"


def missing(what):
    """Ends the run: fails in CI, else skips."""
    print("missing: " + what, file=sys.stderr)
    sys.exit(1 if running_in_ci() else SKIP_CODE)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:  # pragma: no cover - the environment decides
    missing("python3-selenium (Selenium for /usr/bin/python3)")


def find_program(names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One headless chromium with its own profile and download folder."""

    def __init__(self, width=1200, height=900):
        chromium = find_program(["chromium", "chromium-browser"])
        driver = find_program(["chromedriver", "chromium-driver"])
        if not chromium:
            missing("chromium")
        if not driver:
            missing("chromium-driver")
        self.scratch = tempfile.mkdtemp(prefix="zerizo-web-")
        self.downloads = os.path.join(self.scratch, "downloads")
        os.mkdir(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--disable-extensions",
                     "--user-data-dir=" + os.path.join(self.scratch, "profile"),
                     "--window-size=%d,%d" % (width, height)):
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

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.scratch, ignore_errors=True)

    # ---- the page ----

    def open(self, page):
        self.driver.get("file://" + os.path.abspath(page))
        self.wait_ready()

    def wait_ready(self, timeout=20):
        WebDriverWait(self.driver, timeout).until(
            lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "1")

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def text(self, element_id):
        return self.element(element_id).text

    def type_key_word(self, key_word, enter=True):
        field = self.element("heslo")
        field.clear()
        # send_keys types a long text slowly; a person pastes it.
        if len(key_word) > 200:
            self.driver.execute_script(
                "arguments[0].value = arguments[1];", field, key_word)
        else:
            field.send_keys(key_word)
        if enter:
            field.send_keys(Keys.ENTER)

    def answer_fields(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#pole input")

    def fill(self, answers):
        """Types each answer into its field as a person would."""
        fields = self.answer_fields()
        for field, answer in zip(fields, answers):
            if field.get_attribute("value"):
                field.send_keys(Keys.CONTROL, "a")
                field.send_keys(Keys.DELETE)
            if answer:
                field.send_keys(answer)

    def fill_quickly(self, answers):
        """The same as fill, the text put in by the page's own input event."""
        self.driver.execute_script("""
            var fields = document.querySelectorAll('#pole input');
            arguments[0].forEach(function (a, i) {
              fields[i].value = a;
              fields[i].dispatchEvent(new Event('input', {bubbles: true}));
            });""", answers)

    def click(self, element_id):
        self.element(element_id).click()

    def click_download(self, number):
        button = self.driver.find_element(
            By.CSS_SELECTOR, ".stahnout[data-soubor='%d']" % number)
        details = self.driver.find_element(By.CSS_SELECTOR, "#zadani details")
        if number in (1, 2, 4, 5) and details.get_attribute("open") is None:
            details.find_element(By.TAG_NAME, "summary").click()
        button.click()

    def upload(self, path):
        self.element("soubor").send_keys(os.path.abspath(path))

    # ---- downloads ----

    def take_download(self, name, timeout=10):
        """The bytes of the download `name`, which is then removed."""
        path = os.path.join(self.downloads, name)
        deadline = time.time() + timeout
        while time.time() < deadline:
            partial = [f for f in os.listdir(self.downloads) if f.endswith(".crdownload")]
            if os.path.exists(path) and not partial:
                with open(path, "rb") as f:
                    data = f.read()
                os.remove(path)
                return data
            time.sleep(0.02)
        raise AssertionError("no download %s (folder: %s)" % (name, os.listdir(self.downloads)))

    def capture_downloads(self):
        """From now on, until the page is loaded again, a download of the
        page (a link with a download name clicked) is kept in the page
        instead of being handed to the browser: take_captured gives its name
        and bytes. Headless Chromium 156 now and then starts no download
        at all for one of a long run of clicks; the bytes and the name the
        page gives are the same either way."""
        self.driver.execute_script("""
            window.zerizoCaptured = [];
            var original = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
              if (!this.download) return original.call(this);
              window.zerizoCaptured.push([this.download, this.href]);
            };""")

    def take_captured(self):
        """The name and bytes of the first download kept by
        capture_downloads, which is then removed."""
        taken = self.driver.execute_script("return window.zerizoCaptured.shift() || null;")
        if taken is None:
            raise AssertionError("the page gave no download")
        name, href = taken
        head, _, data = href.partition(",")
        if head != "data:application/octet-stream;base64":
            raise AssertionError("a download that is no base64 data: URL: " + head)
        return name, base64.b64decode(data)

    # ---- the network ----

    def requests(self):
        """Every URL that the browser asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls
