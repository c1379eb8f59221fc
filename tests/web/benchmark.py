"""How fast the page is in headless chromium, and how large: the time
from opening zerizo.html to a page ready for the key word, the time from
Enter to the assignment on the screen, and the size of the file. A
measurement to read, not a test that fails on a slow machine.

    /usr/bin/python3 benchmark.py zerizo.html [ROUNDS]
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import By, Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

KEY_WORDS = ["ABC", "AUU", "A", "ŘEŠ", "Benchmark", "x-1", "Z9", "ďas"]


def main():
    page = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    b = browser.Browser()
    ready, assignment = [], []
    try:
        for _ in range(rounds):
            started = time.perf_counter()
            b.driver.get("file://" + page)
            b.wait_ready()
            outside = time.perf_counter() - started
            # performance.now() counts from the start of the navigation.
            inside = b.driver.execute_script("return window.zerizoTimes.ready;")
            ready.append((inside, outside * 1000))
            for word in KEY_WORDS:
                field = b.driver.find_element(By.ID, "heslo")
                field.clear()
                field.send_keys(word)
                b.driver.execute_script("window.zerizoTimes.assignment = null;")
                field.send_keys(Keys.ENTER)
                WebDriverWait(b.driver, 10, poll_frequency=0.005).until(
                    lambda d: d.execute_script("return window.zerizoTimes.assignment;") is not None)
                assignment.append(b.driver.execute_script("return window.zerizoTimes.assignment;"))
    finally:
        b.close()
    size = os.path.getsize(page)
    print("zerizo.html: %d bytes (%.2f MB)" % (size, size / 1e6))
    print("ready after opening: median %.0f ms in the page (navigation start to ready), "
          "%.0f ms as the driver sees it; worst %.0f ms" % (
              statistics.median(r[0] for r in ready), statistics.median(r[1] for r in ready),
              max(r[1] for r in ready)))
    first = assignment[::len(KEY_WORDS)]
    print("Enter to the assignment shown: median %.1f ms, worst %.1f ms over %d key words; "
          "the first key word after opening: median %.1f ms" % (
              statistics.median(assignment), max(assignment), len(assignment),
              statistics.median(first)))


if __name__ == "__main__":
    main()
