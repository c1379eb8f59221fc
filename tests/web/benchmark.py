"""How fast the page is in each browser engine, and how large. A
measurement to read, not a test that fails on a slow machine.

In each engine (browser.py): the time from the start of opening
zerizo.html to a page ready for the key word, from Enter to the
assignment on the screen, and from "Zkontrolovat" to the protocol on the
screen. In Chromium, with the processor six times slower (CDP
Emulation.setCPUThrottlingRate): the assignment again, and the judging of
a foreign sheet (another key word's zerizo_s.txt), with the search for
whose sheet it is. All times are the page's own (performance.now(), the
next frame after the result is on the screen), in milliseconds, with the
targets they are held against in the report.

    /usr/bin/python3 benchmark.py zerizo.html [ROUNDS] [ENGINE...]
"""
import base64
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

KEY_WORDS = ["ABC", "AUU", "A", "ŘEŠ", "Benchmark", "x-1", "Z9", "ďas"]
SLOWER = 6
# What each figure should stay under, in milliseconds.
TARGETS = {"ready": 100, "assignment": 50, "check": 20,
           "assignment x6": 100, "foreign sheet x6": 200, "foreign sheet x6, first": 200}


def timed(b, name, start):
    """Runs `start` (which makes the page do one thing) and gives the
    page's time of it, window.zerizoTimes[name]."""
    b.js("window.zerizoTimes[arguments[0]] = null;", name)
    start()
    b.wait(lambda: b.js("return window.zerizoTimes[arguments[0]] !== null;", name),
           what="the page's time " + name)
    return b.js("return window.zerizoTimes[arguments[0]];", name)


def assignments(b, words):
    return [timed(b, "assignment", lambda: b.type_key_word(w)) for w in words]


def checks(b, word, rounds):
    """The form of `word` filled with numbers of every kind, then checked."""
    b.type_key_word(word)
    b.wait(lambda: b.js("return !document.getElementById('odpovedi').hidden;"))
    count = len(b.find_all("#pole input"))
    b.fill_quickly([("%d.25E-%d" % (i, i % 5)) if i % 3 else "1,5" for i in range(count)])
    return [timed(b, "check", lambda: b.click("zkontrolovat")) for _ in range(rounds)]


def foreign_sheet(b, folder, page):
    """Another key word's sheet (AUU's), written into `folder`."""
    b.capture_downloads()
    b.type_key_word("AUU")
    b.wait(lambda: b.js("return !document.getElementById('odpovedi').hidden;"))
    b.click_download("zerizo_s.txt")
    path = os.path.join(folder, "cizi.txt")
    with open(path, "wb") as f:
        f.write(b.take_captured()[1])
    return path


# The key word ABC sent and the file dropped onto the page in one turn of
# the page's script: the file comes right after the first assignment,
# before the search has drawn more than a step of its inputs, however slow
# the driver is.
AT_ONCE = """
var bytes = Uint8Array.from(atob(arguments[0]), function (c) { return c.charCodeAt(0); });
document.getElementById('heslo').value = 'ABC';
document.getElementById('heslo-formular').requestSubmit();
var files = new DataTransfer();
files.items.add(new File([bytes], 'cizi.txt'));
document.getElementById('pretazeni').dispatchEvent(
  new DragEvent('drop', {dataTransfer: files, bubbles: true}));"""


def foreign_sheets(b, page, path, rounds):
    """The foreign sheet chosen with the assignment of ABC: first on a page
    opened anew, right after its first assignment, while the inputs for the
    search are still drawn; then, once they are, again and again. Each
    time from the file chosen to its message on the screen."""
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    first = []
    for _ in range(rounds):
        b.open(page)
        first.append(timed(b, "fileShown", lambda: b.js(AT_ONCE, data)))
        b.wait(lambda: "nepatří k heslu" in b.text("soubor-zprava"), what="the foreign sheet told")
    later = [timed(b, "fileShown", lambda: b.upload(path)) for _ in range(2 * rounds)]
    return first, later


def measure(engine, page, rounds):
    figures = {}
    b = browser.Browser(engine=engine)
    folder = tempfile.mkdtemp(prefix="zerizo-benchmark-")
    try:
        figures["ready"] = []
        for _ in range(rounds):
            b.open(page)
            figures["ready"].append(b.js("return window.zerizoTimes.ready;"))
        figures["assignment"] = assignments(b, KEY_WORDS * rounds)
        figures["check"] = checks(b, "AUU", 4 * rounds)
        if b.can("slow processor"):
            path = foreign_sheet(b, folder, page)
            b.open(page)
            b.slow_down(SLOWER)
            figures["assignment x6"] = assignments(b, KEY_WORDS * rounds)
            first, later = foreign_sheets(b, page, path, rounds)
            figures["foreign sheet x6, first"] = first
            figures["foreign sheet x6"] = later
            b.slow_down(1)
        else:
            print("%s, slowed x%d: %s" % (engine, SLOWER, b.cannot["slow processor"]))
    finally:
        b.close()
    return figures


def report(engine, figures):
    for name, times in figures.items():
        median = statistics.median(times)
        print("%-8s %-23s median %6.1f ms, worst %6.1f ms over %3d; target < %d ms: %s" % (
            engine, name, median, max(times), len(times), TARGETS[name],
            "met" if median < TARGETS[name] else "MISSED"))


def main():
    page = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    engines = sys.argv[3:] or list(browser.ENGINES)
    size = os.path.getsize(page)
    print("zerizo.html: %d bytes (%.2f MB)" % (size, size / 1e6))
    for engine in engines:
        report(engine, measure(engine, page, rounds))


if __name__ == "__main__":
    main()
