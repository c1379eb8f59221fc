"""The picture of the page for the README and the guide
(docs/zerizo_stranka.png): the results of the key word ABC in headless
Chromium at a desktop width, filled in with the numbers of its solution,
one of them with a decimal comma, and checked, so that the picture shows
beside each field the number as the checker reads it.

    /usr/bin/python3 page_picture.py zerizo.html docs/zerizo_stranka.png
"""
import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from page_test import result_numbers  # noqa: E402

KEY_WORD = "ABC"
WIDTH = 1000


def as_typed(number, comma):
    """The solution's number as a student types it: short, lower-case e,
    with a decimal comma where `comma`."""
    text = "%.4g" % float(number)
    return text.replace(".", ",") if comma else text


def main():
    page, out = os.path.abspath(sys.argv[1]), sys.argv[2]
    b = browser.Chromium(WIDTH, 900)
    try:
        b.open(page)
        b.type_key_word(KEY_WORD)
        b.wait(lambda: b.js("return !document.getElementById('odpovedi').hidden;"))
        b.capture_downloads()
        b.click_download("zerizo_u.dat")
        numbers = result_numbers(b.take_captured()[1])
        b.fill_quickly([as_typed(n, i == 2) for i, n in enumerate(numbers)])
        b.click("zkontrolovat")
        b.wait(lambda: b.js("return !document.getElementById('vysledek').hidden;"))
        # The window as tall as the page, so that the picture is taken of
        # the layout that is measured (no scroll bar comes or goes).
        b.viewport(WIDTH, b.js("return document.documentElement.scrollHeight;"))
        box = b.js("""window.scrollTo(0, 0);
            var r = document.getElementById('odpovedi').getBoundingClientRect();
            var top = document.getElementById('odpovedi-nadpis').getBoundingClientRect().top;
            return [r.left, top, r.width, r.bottom - top];""")
        shot = b.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": box[0] - 8, "y": box[1] - 8, "width": box[2] + 16,
                     "height": box[3] + 16, "scale": 1}})
    finally:
        b.close()
    with open(out, "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    print("%s: %d bytes" % (out, os.path.getsize(out)))


if __name__ == "__main__":
    main()
