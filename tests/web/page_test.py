"""The page zerizo.html in a real browser, used as a student uses it: the
test types the key word, reads the page, fills the form, presses the
buttons and takes the downloads, and holds every byte against the native
generator and checker of a native build.

    page_test.py GROUP --page zerizo.html --native BIN --data DATA --out DIR
                 [--engine chromium|webkit|firefox]

GROUP is one of: bytes, check, keyboard, layout, bad_input, storage, policy,
typing, form, tabs, audit.
ENGINE is the browser (browser.py), chromium unless given; each test runs
in each engine, and where an engine cannot do a thing the test says so.
BIN holds the native generator and checker, DATA the templates that the
packages install (data/ of the sources), DIR gets screenshots and PDFs.
"""
import argparse
import base64
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import Keys  # noqa: E402

MARK = b"\xdb"
# The name of the filled sheet that the page gives, not the blank one's.
FILLED_NAME = "zerizo_s_vyplneny.txt"
LIMIT = 32767


# ---- the key word, as the generator computes its value ----

def key_word_value(key_bytes):
    """v += code; at odd positions v = round(v * 1.234), halves to even;
    None when v would pass 32767."""
    v = 0
    for position, code in enumerate(key_bytes, 1):
        v += code
        if v > LIMIT:
            return None
        if position % 2 == 1:
            q, r = divmod(v * 1234, 1000)
            if r > 500 or (r == 500 and q % 2 == 1):
                q += 1
            v = q
            if v > LIMIT:
                return None
    return v


def upper(text):
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


def longest_key_word():
    """The longest key word of one character: "!" (33) is the smallest code
    a command line can carry, and a smaller code never gives a larger value."""
    n = 1
    while key_word_value(b"!" * (n + 1)) is not None:
        n += 1
    return "!" * n


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state % n


ALPHABET = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!"
            "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž")


def key_words(count):
    """ABC, AUU, A, words with Czech letters, the longest key word, then
    words drawn from letters, digits and Czech letters: all accepted."""
    fixed = ["ABC", "AUU", "A", "abc", "Čí", "ŘEŠ", "žába", "Ťu", "ů", "Šimon",
             "ÚL", "ďas", longest_key_word(), "Z9", "x-1"]
    words = []
    seen = set()
    for w in fixed:
        if key_word_value(upper(w).encode()) is not None and upper(w) not in seen:
            words.append(w)
            seen.add(upper(w))
    rng = Lcg(19)
    while len(words) < count:
        w = "".join(ALPHABET[rng.next(len(ALPHABET))] for _ in range(1 + rng.next(6)))
        if upper(w) == "XXX" or upper(w) in seen or key_word_value(upper(w).encode()) is None:
            continue
        words.append(w)
        seen.add(upper(w))
    return words


# ---- the native programs ----

class Native:
    FILES = ["zerizo_s.txt", "zerizo_z.txt", "zerizo_st.txt",
             "zerizo_u.dat", "zerizo_v.dat", "zerizo_uc.dat"]

    def __init__(self, bin_dir, data_dir):
        self.generator = os.path.join(bin_dir, "generator")
        self.checker = os.path.join(bin_dir, "checker")
        for program in (self.generator, self.checker):
            if not os.access(program, os.X_OK):
                browser.missing("the native program " + program +
                                " (build the default preset first, or set ZERIZO_NATIVE_BIN)")
        self.templates = [os.path.join(data_dir, "zerizo_%d.txt" % n) for n in (1, 2, 3)]
        self.scratch = tempfile.mkdtemp(prefix="zerizo-native-")

    def run(self, key_word):
        """The six files of `generator KEYWORD` in an empty folder with the
        installed templates."""
        folder = tempfile.mkdtemp(dir=self.scratch)
        for t in self.templates:
            shutil.copy(t, folder)
        subprocess.run([self.generator, key_word.encode("utf-8")], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        files = {}
        for name in self.FILES:
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
        shutil.rmtree(folder)
        return files

    def check(self, sheet, solution):
        """The protocol of the native checker."""
        folder = tempfile.mkdtemp(dir=self.scratch)
        with open(os.path.join(folder, "zerizo_s.txt"), "wb") as f:
            f.write(sheet)
        with open(os.path.join(folder, "zerizo_u.dat"), "wb") as f:
            f.write(solution)
        subprocess.run([self.checker], cwd=folder, check=True, stdout=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL)
        with open(os.path.join(folder, "zerizo_p.txt"), "rb") as f:
            protocol = f.read()
        shutil.rmtree(folder)
        return protocol

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)


# ---- sheets by hand ----

def result_numbers(solution):
    """The number texts of the solution's results block, in order."""
    lines = solution.split(b"\r\n")
    start = next(i for i, line in enumerate(lines) if b"+" * 13 in line)
    numbers = []
    for line in lines[start + 1:]:
        if b"+" * 13 in line:
            break
        numbers.append(line[line.index(b"=") + 1:][:12].strip().decode("ascii"))
    return numbers


def fill_by_hand(sheet, answers):
    """The sheet with each answer written right behind the "=" of its result
    line, over the twelve blanks of the answer field, at least one blank
    kept before the unit; an empty answer leaves the line as it is."""
    lines = sheet.split(b"\r\n")
    assert lines[-1] == b""
    out = []
    in_results = False
    index = 0
    for line in lines[:-1]:
        if b"+" * 13 in line:
            in_results = not in_results
            out.append(line)
            continue
        if in_results:
            answer = answers[index].strip().encode("latin-1") if index < len(answers) else b""
            index += 1
            if answer:
                at = line.index(b"=") + 1
                rest = line[at:]
                assert rest[:13] == b" " * 13, line
                line = line[:at] + answer + b" " * max(1, 13 - len(answer)) + rest[13:]
        out.append(line)
    return b"\r\n".join(out) + b"\r\n"


def screen_text(protocol):
    """The protocol as the page shows it: the mark as a full block."""
    text = "".join("\u2588" if b == 0xDB else chr(b) for b in protocol)
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    return "\n".join(lines) + "\n"


def human_forms(number, rng):
    """The number of the solution as a person types it: a decimal point
    and no exponent, a small exponent letter, blanks around."""
    value = float(number)
    kind = rng.next(4)
    if kind == 0:
        return number
    if kind == 1:
        return "%.6g" % value
    if kind == 2:
        return ("%.5e" % value).replace("e+0", "e").replace("e-0", "e-")
    return "  %.5g " % value


# ---- the page ----

class Page:
    def __init__(self, args, width=1200, height=900):
        self.args = args
        self.b = browser.Browser(width, height, args.engine)
        self.b.requests()  # the browser's own start is not the page's
        self.page_url = "file://" + os.path.abspath(args.page)

    def open(self):
        self.b.open(self.args.page)

    def js(self, script, *arguments):
        return self.b.js(script, *arguments)

    def text_content(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent;", element_id)

    def wait(self, predicate):
        self.b.wait(predicate)

    def make(self, key_word):
        self.b.type_key_word(key_word)
        shown = "Heslo „" + key_word.strip() + "“"
        self.wait(lambda: self.text_content("zadani-hlavicka").startswith(shown)
                  and self.text_content("heslo-zprava").startswith("Zadání pro heslo „" +
                                                                   key_word.strip() + "“"))

    def message(self, element_id="heslo-zprava"):
        return self.text_content(element_id)

    def field_values(self):
        return self.js("return Array.from(document.querySelectorAll('#pole input'))"
                       ".map(function (f) { return f.value; });")

    def readings(self):
        return self.js("return Array.from(document.querySelectorAll('#pole .cteni'))"
                       ".map(function (f) { return f.textContent; });")

    def check_form(self):
        self.js("document.getElementById('vysledek').hidden = true;")
        self.b.click("zkontrolovat")
        self.wait(lambda: self.js("return !document.getElementById('vysledek').hidden;"))
        return self.text_content("protokol")

    def upload(self, path):
        name = os.path.basename(path)
        self.js("document.getElementById('soubor-zprava').textContent = '';")
        self.b.upload(path)
        self.wait(lambda: ("„" + name + "“") in self.message("soubor-zprava"))
        return self.message("soubor-zprava")

    def drop(self, name, data):
        """The file dropped onto the page, as a file manager drops it."""
        self.js("document.getElementById('soubor-zprava').textContent = '';")
        self.js("""
            var bytes = Uint8Array.from(atob(arguments[1]), function (c) { return c.charCodeAt(0); });
            var files = new DataTransfer();
            files.items.add(new File([bytes], arguments[0]));
            var zone = document.getElementById('pretazeni');
            zone.dispatchEvent(new DragEvent('dragenter', {dataTransfer: files, bubbles: true}));
            zone.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true}));""",
                name, base64.b64encode(data).decode("ascii"))
        self.wait(lambda: ("„" + name + "“") in self.message("soubor-zprava"))
        return self.message("soubor-zprava")

    def assert_no_network(self):
        for url in self.b.requests():
            assert url == self.page_url or url.startswith("data:"), "request of " + url[:200]

    def close(self):
        self.b.close()


def check_equal(what, got, expected):
    if got != expected:
        raise AssertionError("%s differs:\n page:   %r\n native: %r" % (what, got[:3000], expected[:3000]))


# ---- the groups ----

def group_bytes(args, native):
    """For at least 300 key words the downloaded sheet and solution are the
    native generator's; for some, all six files of the run. The first key
    word's files go through the browser's downloads, the others' are taken
    as the page hands them to the browser (Browser.capture_downloads)."""
    words = key_words(args.count)
    page = Page(args)
    variants = set()
    try:
        page.open()
        for i, word in enumerate(words):
            expected = native.run(word)
            variants.add(re.search(rb"Zadani cislo :(\d)", expected["zerizo_u.dat"]).group(1))
            page.make(word)
            numbers = [0, 3] if i % 25 else range(6)
            for n in numbers:
                name = Native.FILES[n]
                page.b.click_download(name)
                if i == 0:
                    # The six files of the first key word through the
                    # browser's own downloads, into the download folder.
                    got = page.b.take_download(name)
                else:
                    given, got = page.b.take_captured()
                    check_equal("name of download %d of %r" % (n, word), given, name)
                check_equal("%s of %r" % (name, word), got, expected[name])
            if i == 0:
                page.b.capture_downloads()
        assert variants == {b"1", b"2", b"3"}, variants
        page.assert_no_network()
    finally:
        page.close()
    print("bytes: %d key words, variants %s" % (len(words), sorted(variants)))


def check_cases(native, words):
    """(key word, kind, answers or file bytes) for the filled sheets."""
    rng = Lcg(7)
    cases = []
    for word in words:
        files = native.run(word)
        numbers = result_numbers(files["zerizo_u.dat"])
        correct = [human_forms(n, rng) for n in numbers]
        at = rng.next(len(numbers))
        comma = list(correct)
        # A decimal comma ends the number: the line whose answer it puts
        # outside the tolerance.
        for step in range(len(numbers)):
            c = (at + step) % len(numbers)
            mantissa = "%.4e" % float(numbers[c])
            read = float(mantissa.split(".")[0])
            if float(numbers[c]) != 0 and abs(read / float(mantissa.split("e")[0]) - 1) >= 0.06:
                comma[c] = mantissa.replace(".", ",")
                break
        blank = list(correct)
        blank[(at + 3) % len(numbers)] = ""
        off = list(correct)
        off[(at + 1) % len(numbers)] = "%.5g" % (float(numbers[(at + 1) % len(numbers)]) * 1.1)
        off[(at + 5) % len(numbers)] = "%.5g" % (float(numbers[(at + 5) % len(numbers)]) * 10)
        cases += [(word, "correct", correct), (word, "comma", comma), (word, "blank", blank),
                  (word, "off", off)]
        sheet = fill_by_hand(files["zerizo_s.txt"], [n for n in numbers])
        lines = sheet.split(b"\r\n")
        first = next(i for i, line in enumerate(lines) if b"+" * 13 in line)
        shifted = b"\r\n".join(lines[:first + 2 + at % 3] + lines[first + 3 + at % 3:])
        cases += [(word, "line_off", shifted),
                  (word, "utf16", b"\xff\xfe" + sheet.decode("latin-1").encode("utf-16-le")),
                  (word, "utf8_mark", b"\xef\xbb\xbf" + fill_by_hand(files["zerizo_s.txt"], off))]
    return cases


def group_check(args, native):
    """For the filled sheets of many key words, the shown and downloaded
    protocol is the native checker's, and the downloaded filled sheet is the
    sheet filled by hand with the same answers."""
    words = key_words(args.count)[:args.sheets]
    page = Page(args)
    count = 0
    folder = tempfile.mkdtemp(prefix="zerizo-sheets-")
    try:
        page.open()
        current = None
        for n, (word, kind, given) in enumerate(check_cases(native, words)):
            files = native.run(word)
            if word != current:
                page.make(word)
                current = word
            if isinstance(given, list):
                page.b.fill(given)
                shown = page.check_form()
                page.b.click("stahnout-list")
                filled = page.b.take_download(FILLED_NAME)
                check_equal("filled sheet (%s, %s)" % (word, kind), filled,
                            fill_by_hand(files["zerizo_s.txt"], given))
                expected = native.check(filled, files["zerizo_u.dat"])
            else:
                path = os.path.join(folder, "list_%d_%s.txt" % (n, kind))
                with open(path, "wb") as f:
                    f.write(given)
                # A sheet with a UTF-8 mark comes by drag and drop, the
                # others by the file picker.
                message = page.drop(os.path.basename(path), given) if kind == "utf8_mark" \
                    else page.upload(path)
                if kind == "utf16":
                    # The checker reads no UTF-16: the page says so and
                    # shows the protocol of nothing judged, the checker's.
                    assert "kódování UTF-16 LE" in message and "nepřečte" in message, message
                else:
                    assert "zkontrolován" in message, message
                shown = page.text_content("protokol")
                expected = native.check(given, files["zerizo_u.dat"])
            check_equal("shown protocol (%s, %s)" % (word, kind), shown, screen_text(expected))
            page.b.click("stahnout-protokol")
            check_equal("zerizo_p.txt (%s, %s)" % (word, kind),
                        page.b.take_download("zerizo_p.txt"), expected)
            marked = expected.count(b"\r\n" + MARK)
            if kind in ("correct", "utf16"):
                assert marked == 0, (word, kind)
            else:
                assert marked > 0, (word, kind)
                feedback = page.text_content("rozbor")
                if kind == "line_off":
                    assert "jiný počet řádků" in feedback, feedback
                else:
                    assert "příčina:" in feedback, feedback
                if kind == "comma":
                    assert "čárk" in feedback, feedback
            count += 1
        page.assert_no_network()
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)
    assert count >= 50, count
    print("check: %d filled sheets of %d key words" % (count, len(words)))


def group_keyboard(args, native):
    """The whole path with Tab and Enter only: key word, answers, check,
    the filled sheet and the protocol downloaded."""
    page = Page(args)
    word = "Keyboard"
    files = native.run(word)
    answers = result_numbers(files["zerizo_u.dat"])
    active_id = page.b.active_id
    press = page.b.press

    def activate():
        """Enter on the button that has the focus."""
        if page.b.can("Enter on a button"):
            press(Keys.ENTER)
        else:
            print("keyboard in %s: %s" % (page.b.engine, page.b.cannot["Enter on a button"]))
            page.b.click(active_id())

    def tab_to(element_id, limit=60):
        for _ in range(limit):
            if active_id() == element_id:
                return
            press(Keys.TAB)
        raise AssertionError("Tab never reaches #" + element_id)

    try:
        page.open()
        tab_to("heslo")
        press(word, Keys.ENTER)
        page.wait(lambda: page.text_content("zadani-hlavicka").startswith("Heslo „" + word))
        tab_to("odpoved-0")
        for i, answer in enumerate(answers):
            assert active_id() == "odpoved-%d" % i, active_id()
            press(answer, Keys.TAB)
        assert active_id() == "zkontrolovat", active_id()
        activate()
        page.wait(lambda: page.js("return !document.getElementById('vysledek').hidden;"))
        filled = fill_by_hand(files["zerizo_s.txt"], answers)
        expected = native.check(filled, files["zerizo_u.dat"])
        check_equal("protocol", page.text_content("protokol"), screen_text(expected))
        # The blank sheet downloaded first, then the filled one: each
        # keeps a name of its own, and neither is saved as zerizo_s(1).txt.
        page.b.click_download("zerizo_s.txt")
        blank = os.path.join(page.b.downloads, "zerizo_s.txt")
        page.wait(lambda: os.path.exists(blank) and page.b.download_finished(blank))
        tab_to("stahnout-list")
        activate()
        check_equal("filled sheet", page.b.take_download(FILLED_NAME), filled)
        check_equal("blank sheet", page.b.take_download("zerizo_s.txt"), files["zerizo_s.txt"])
        assert os.listdir(page.b.downloads) == [], os.listdir(page.b.downloads)
        tab_to("stahnout-protokol")
        activate()
        check_equal("protocol file", page.b.take_download("zerizo_p.txt"), expected)
        assert MARK not in expected
        page.assert_no_network()
    finally:
        page.close()
    print("keyboard: %d answers typed, checked and downloaded" % len(answers))


def assert_nothing_outside(page, width):
    wide = page.js("""
        var w = window.innerWidth, out = [];
        if (document.documentElement.scrollWidth > document.documentElement.clientWidth)
          out.push('scrollWidth ' + document.documentElement.scrollWidth + ' > ' +
                   document.documentElement.clientWidth);
        document.querySelectorAll('body *').forEach(function (e) {
          var r = e.getBoundingClientRect();
          if (r.width > 0 && (r.right > w + 0.5 || r.left < -0.5))
            out.push((e.id || e.tagName) + ' ' + r.left + '..' + r.right);
        });
        return out;""")
    assert not wide, "at %d px: %s" % (width, wide[:10])


def assert_numbers_whole(page):
    """No number of the text, the tables or the protocol breaks across
    lines, and nothing lets a word break anywhere."""
    broken = page.js("""
        var out = [];
        document.querySelectorAll('.n').forEach(function (n) {
          if (n.getClientRects().length > 1) out.push(n.textContent);
        });
        document.querySelectorAll('body *').forEach(function (e) {
          if (getComputedStyle(e).overflowWrap === 'anywhere' && e.querySelector('.n'))
            out.push('overflow-wrap:anywhere on ' + (e.id || e.tagName));
        });
        return out;""")
    assert not broken, broken[:10]
    count = page.js("return document.querySelectorAll('#protokol .n, #vstupy .n').length;")
    assert count > 0, count


def pdf_objects(pdf):
    """The PDF's text with the objects that it keeps compressed in streams
    (as Firefox writes its pages) added, unpacked."""
    unpacked = [pdf]
    for stream in re.finditer(rb"/FlateDecode.*?stream\r?\n(.*?)endstream", pdf, re.S):
        try:
            unpacked.append(zlib.decompressobj().decompress(stream.group(1)))
        except zlib.error:
            pass
    return b"\n".join(unpacked)


def pdf_pages(pdf):
    pdf = pdf_objects(pdf)
    pages = len(re.findall(rb"/Type\s*/Page(?![s\w])", pdf))
    boxes = re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]", pdf)
    return pages, {(float(w), float(h)) for w, h in boxes}


# A4 in points (210 x 297 mm at 72 points to the inch).
A4 = (210 / 25.4 * 72, 297 / 25.4 * 72)


def is_a4(box):
    """Within a point of A4: an engine writes whole points, Chromium
    595 x 842 and Firefox 596 x 842, each rounding the page its own way."""
    return all(abs(got - a4) <= 1 for got, a4 in zip(box, A4))


def group_layout(args, native):
    """At 390 px no horizontal scroll and nothing cut off; the assignment
    prints on A4."""
    # One file, at most 1.5 MB, Czech, with a policy that forbids every
    # connection.
    size = os.path.getsize(args.page)
    assert size <= 1500000, size
    with open(args.page, "rb") as f:
        html = f.read().decode("utf-8")
    assert '<html lang="cs">' in html
    assert 'name="viewport"' in html
    rules = csp_rules(html)
    assert rules["default-src"] == ["'none'"] and rules["connect-src"] == ["'none'"], rules
    assert not re.search(r'<(script|link|img|iframe)[^>]+(src|href)=', html), "an external resource"

    word = "AUU"
    files = native.run(word)
    answers = result_numbers(files["zerizo_u.dat"])
    page = Page(args, 390, 844)
    try:
        page.open()
        inner = page.js("return window.innerWidth;")
        if page.b.can("390 px"):
            assert inner == 390, inner
        else:
            print("layout in %s at %d px: %s" % (page.b.engine, inner, page.b.cannot["390 px"]))
            assert inner < 480, inner
        narrow = inner
        assert_nothing_outside(page, inner)
        page.make(word)
        page.b.fill(answers[:-1] + ["1,5"])
        page.check_form()
        assert_nothing_outside(page, inner)
        page.js("document.querySelector('#zadani details').open = true;")
        assert_nothing_outside(page, inner)
        height = page.js("return document.documentElement.scrollHeight;")
        assert_numbers_whole(page)
        # The text announces the given values "below" and the block of
        # results under them: both follow it.
        order = page.js("""
            var text = document.getElementById('text-ulohy');
            return ['vstupy-nadpis', 'vstupy', 'pole'].map(function (id) {
              return !!(text.compareDocumentPosition(document.getElementById(id)) &
                        Node.DOCUMENT_POSITION_FOLLOWING); });""")
        assert order == [True, True, True], order
        assert page.text_content("vstupy-nadpis") == "Vstupní hodnoty"
        assert height <= 9000, "the page is %d px long at 390 px" % height
        page.b.viewport(narrow, min(height, 16000))
        page.b.screenshot(os.path.join(args.out, "zerizo_390px.png"))

        if page.b.can("pdf"):
            pdf = page.b.print_pdf()
            with open(os.path.join(args.out, "zerizo_a4.pdf"), "wb") as f:
                f.write(pdf)
            pages, boxes = pdf_pages(pdf)
            assert boxes and all(is_a4(box) for box in boxes), boxes
            assert 2 <= pages <= 6, pages
        else:
            # Only the layout of print media below.
            pages = "no PDF in %s: %s;" % (page.b.engine, page.b.cannot["pdf"])
        # The printed assignment fits the width of the A4 page: laid out at
        # the width of its print area (210 mm less 2 x 14 mm), nothing
        # sticks out.
        page.b.print_media()
        page.b.viewport(688, 1000)
        inner = page.js("return window.innerWidth;")
        assert_nothing_outside(page, inner)
        for shown_id in ("text-ulohy", "vstupy", "odpovedi", "pole", "vysledek", "protokol"):
            shown = page.js("return getComputedStyle(document.getElementById(arguments[0])).display;",
                            shown_id)
            assert shown != "none", (shown_id, shown)
        hidden = page.js("return getComputedStyle(document.getElementById('klic')).display;")
        assert hidden == "none", hidden
        assert_numbers_whole(page)
        page.assert_no_network()
    finally:
        page.close()
    print("layout: %d bytes; %d px without horizontal scroll, %d px long; print: %s A4 page(s)"
          % (size, narrow, height, pages))


def docx_bytes():
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as z:
        z.writestr("[Content_Types].xml", "<Types/>")
        z.writestr("word/document.xml", "<w:document>ALFA= 2.776E+0002 1/m</w:document>")
    return data.getvalue()


def group_bad_input(args, native):
    """Bad input gets a clear Czech message and loses nothing in the form."""
    page = Page(args)
    folder = tempfile.mkdtemp(prefix="zerizo-bad-")
    word = "ABC"
    files = native.run(word)
    answers = result_numbers(files["zerizo_u.dat"])
    try:
        page.open()
        page.make(word)
        page.b.fill(answers[:5])
        kept = page.field_values()
        heading = page.text_content("zadani-hlavicka")

        def unchanged():
            assert page.field_values() == kept, page.field_values()
            assert page.text_content("zadani-hlavicka") == heading

        refused = "Z"
        while key_word_value(refused.encode()) is not None:
            refused += "Z"
        for typed, expected in [
                ("", "Zadejte heslo."),
                ("   ", "Zadejte heslo."),
                ("A" * 10000, "příliš dlouhé (10000 bajtů"),
                ("AB😀", "znak „😀“ mezi ně nepatří (U+1F600)"),
                ("AB CD", "nesmí obsahovat mezery"),
                (refused, "generátor odmítá"),
                ("xxx", "Heslo XXX generátor nebere")]:
            if any(ord(c) > 0xFFFF for c in typed) and not page.b.can("type beyond U+FFFF"):
                print("bad_input in %s: %r pasted, not typed: %s"
                      % (page.b.engine, typed, page.b.cannot["type beyond U+FFFF"]))
            page.b.type_key_word(typed)
            page.wait(lambda: expected in page.message())
            assert page.js("return document.getElementById('heslo').value;") == typed
            unchanged()

        def sheet_file(name, data):
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            return path

        with open(os.path.join(args.data, "figure.png"), "rb") as f:
            png = f.read()
        other_word = "AUU"
        other = native.run(other_word)["zerizo_s.txt"]
        other_value = key_word_value(other_word.encode())
        for name, data, expected in [
                ("obrazek.png", png, "není list zadání zerizo_s.txt"),
                ("obrazek.png", png, "obrázek PNG"),
                ("dokument.docx", docx_bytes(), "není list zadání"),
                ("dokument.docx", docx_bytes(), ".docx"),
                ("prazdny.txt", b"", "je prázdný"),
                ("cizi_zerizo_s.txt", other, "nepatří k heslu „ABC“"),
                ("cizi_zerizo_s.txt", other, "neodpovídá vašemu zadání")]:
            message = page.upload(sheet_file(name, data))
            assert expected in message, message
            assert "hodnot" not in message.split(":")[0] and str(other_value) not in message, message
            unchanged()
        page.assert_no_network()
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("bad input: messages shown, form kept")


def stored(page):
    """Every name and value of the page's localStorage."""
    return page.js("var o = {}; for (var i = 0; i < localStorage.length; ++i) {"
                   " var k = localStorage.key(i); o[k] = localStorage.getItem(k); } return o;")


def sha256_hex(text):
    return hashlib.sha256(text.encode("utf-8")).hexdigest()


def page_identity(html):
    """The identity that the assembly gives the page: the start of the
    SHA-256 of its module, the first script."""
    module = re.search(r"<script>\n(.*?)\n</script>", html, re.S).group(1)
    return sha256_hex(module)[:16]


def answers_name(path, identity, key_word):
    """The name under which the page at `path` keeps the answers of a key
    word (as the generator takes it, a to z in upper case)."""
    prefix = "zerizo.%s.%s." % (identity, sha256_hex("file://" + os.path.abspath(path))[:16])
    return prefix + sha256_hex(prefix + upper(key_word))[:32]


def with_identity(html, identity):
    """The page with another identity and the hash of its script to match:
    the page of another build."""
    old_hash = inline_hashes(html, "script")[1]
    changed = html.replace('var PAGE_ID = "%s";' % page_identity(html),
                           'var PAGE_ID = "%s";' % identity, 1)
    assert changed != html
    return changed.replace(old_hash, inline_hashes(changed, "script")[1], 1)


def group_storage(args, native):
    """The reading beside a field shows what the checker reads. The key
    word is never filled in by itself; the answers come back when it is
    typed again, and only in this page, in this folder, for this key word.
    "Vymazat" empties everything the page kept, after a question."""
    with open(args.page, "rb") as f:
        html = f.read().decode("utf-8")
    identity = page_identity(html)
    assert re.fullmatch(r"[0-9a-f]{16}", identity), identity
    folder = tempfile.mkdtemp(prefix="zerizo-storage-")
    paths = {}
    for name in ("a", "b"):
        paths[name] = os.path.join(folder, name, "zerizo.html")
        os.makedirs(os.path.dirname(paths[name]))
        shutil.copy(args.page, paths[name])
    page = Page(args)

    def open_page(which):
        page.b.open(paths[which])

    def nothing_filled_in():
        assert page.js("return document.getElementById('heslo').value;") == ""
        assert page.js("return document.getElementById('zadani').hidden &&"
                       " document.getElementById('odpovedi').hidden;")

    def answers_of(word):
        return stored(page).get(answers_name(paths["a"], identity, word))

    abc = ["2,776E2", " 7.243 ", "1.026e6", "x"]
    try:
        # What an earlier page left: the last key word and answers under
        # the key word itself. The key word is not filled in, and it goes.
        open_page("a")
        page.js("localStorage.setItem('zerizo.heslo', 'ABC');"
                "localStorage.setItem('zerizo.odpovedi.ABC', '[\"9\", \"9\"]');")
        page.b.reload()
        page.b.wait_ready()
        nothing_filled_in()
        assert stored(page) == {"zerizo.odpovedi.ABC": '["9", "9"]'}, stored(page)

        page.make("ABC")
        assert all(v == "" for v in page.field_values()), page.field_values()
        page.b.fill(abc)
        readings = page.readings()
        assert readings[0].startswith("čte se jen 2.000E+0000") and "čárka" in readings[0], readings
        assert readings[1] == "čte se 7.243E+0000", readings
        assert readings[2] == "čte se 1.026E+0006", readings
        assert readings[3].startswith("čte se jen 0.000E+0000"), readings
        # An empty field in front of the unit 1/m reads as 1 (the digit of
        # the unit), as the checker reads it; an empty ALFA*h line as 0.
        page.b.fill(["", "", "", "", ""])
        readings = page.readings()
        assert readings[0] == "prázdné pole, čte se 1.000E+0000", readings
        assert readings[1] == "prázdné pole, čte se 0.000E+0000", readings
        page.b.fill(abc)
        count = len(page.field_values())
        assert json_list(answers_of("ABC")) == abc + [""] * (count - 4), stored(page)
        # The names show neither key word: they hold only hex digits of
        # digests (where "abc" may turn up by chance, as in 2fabcc7).
        page.make("AUU")
        assert all(v == "" for v in page.field_values()), page.field_values()
        page.b.fill(["1"])
        names = sorted(stored(page))
        assert names == sorted(["zerizo.odpovedi.ABC", answers_name(paths["a"], identity, "ABC"),
                                answers_name(paths["a"], identity, "AUU")]), names
        assert all(re.fullmatch(r"zerizo(\.[0-9a-f]+){3}", n) for n in names
                   if n != "zerizo.odpovedi.ABC"), names

        # A reload fills in nothing; the key word typed again (in any case
        # of a to z) brings its answers back.
        page.b.reload()
        page.b.wait_ready()
        nothing_filled_in()
        page.make("abc")
        assert page.field_values()[:4] == abc, page.field_values()
        page.make("AUU")
        assert page.field_values()[0] == "1" and not any(page.field_values()[1:])

        # The same key word in a copy in another folder: nothing of the
        # first copy's.
        open_page("b")
        nothing_filled_in()
        page.make("ABC")
        assert all(v == "" for v in page.field_values()), page.field_values()
        page.b.fill(["5"])
        copy_name = answers_name(paths["b"], identity, "ABC")
        assert json_list(stored(page)[copy_name])[0] == "5", stored(page)

        # The page of another build at the same place: nothing either; the
        # first page's answers stay for it.
        with open(paths["a"], "wb") as f:
            f.write(with_identity(html, "0123456789abcdef").encode("utf-8"))
        open_page("a")
        page.make("ABC")
        assert all(v == "" for v in page.field_values()), page.field_values()
        shutil.copy(args.page, paths["a"])
        open_page("a")
        page.make("ABC")
        assert page.field_values()[:4] == abc, page.field_values()

        # Key words with Czech letters, and one whose name takes two
        # blocks of SHA-256.
        for word in ("Šimon", longest_key_word()):
            page.make(word)
            page.b.fill(["3"])
            assert json_list(stored(page)[answers_name(paths["a"], identity, word)])[0] == "3"
        page.make("ABC")

        # "Vymazat" asks first; "Ne" keeps everything.
        before = stored(page)
        page.b.click("vymazat")
        page.wait(lambda: page.js("return !document.getElementById('vymazat-potvrzeni').hidden;"))
        assert "záznamů: 5" in page.text_content("vymazat-otazka"), page.text_content("vymazat-otazka")
        assert stored(page) == before
        page.b.click("vymazat-ne")
        page.wait(lambda: page.js("return document.getElementById('vymazat-potvrzeni').hidden;"))
        assert stored(page) == before and page.field_values()[:4] == abc
        # "Ano" empties all this page kept, the earlier page's answers too,
        # and the form; the other copy's answers are its own.
        page.b.click("vymazat")
        page.wait(lambda: page.js("return !document.getElementById('vymazat-potvrzeni').hidden;"))
        page.b.click("vymazat-ano")
        page.wait(lambda: page.message("vymazat-zprava").startswith("Vymazáno"))
        assert all(v == "" for v in page.field_values()), page.field_values()
        assert list(stored(page)) == [copy_name], stored(page)
        page.b.reload()
        page.b.wait_ready()
        nothing_filled_in()
        for word in ("ABC", "AUU"):
            page.make(word)
            assert all(v == "" for v in page.field_values()), (word, page.field_values())
        assert list(stored(page)) == [copy_name], stored(page)
        # Nothing kept: nothing to ask.
        page.b.click("vymazat")
        page.wait(lambda: "nemá nic uloženého" in page.message("vymazat-zprava"))
        assert page.js("return document.getElementById('vymazat-potvrzeni').hidden;")
        # The copy's "Vymazat", before any key word, empties the storage.
        open_page("b")
        page.b.click("vymazat")
        page.wait(lambda: page.js("return !document.getElementById('vymazat-potvrzeni').hidden;"))
        page.b.click("vymazat-ano")
        page.wait(lambda: page.message("vymazat-zprava").startswith("Vymazáno"))
        assert stored(page) == {}, stored(page)
        pages = ["file://" + paths[name] for name in paths]
        for url in page.b.requests():
            assert url in pages or url.startswith("data:"), "request of " + url[:200]
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("storage: no key word filled in; answers per page, folder and key word; "
          "Vymazat empties them after a question")


def json_list(text):
    assert text is not None
    value = json.loads(text)
    assert isinstance(value, list), text
    return value


def csp_rules(html):
    """The directives of the page's Content-Security-Policy, each with its
    sources."""
    policy = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', html)
    assert policy, "no Content-Security-Policy"
    return dict((r.split()[0], r.split()[1:]) for r in policy.group(1).split(";") if r.strip())


def inline_hashes(html, tag):
    """The hash source of the text of every <tag> element, as a browser
    computes it."""
    return ["'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest())
            .decode("ascii") for text in re.findall(r"<%s>(.*?)</%s>" % (tag, tag), html, re.S)]


def policy_refusals(page, kind):
    """Waits for the browser's report that the policy refused an inline
    `kind` ("script" or "style") and gives the reports."""
    if not page.b.can("console"):
        print("policy in %s: %s" % (page.b.engine, page.b.cannot["console"]))
        return []
    seen = []

    def refused():
        seen.extend(page.b.console())
        return any("Content Security Policy" in m and "inline " + kind in m for m in seen)
    page.wait(refused)
    return seen


def without_webassembly(html, how):
    """The page as a locked-down browser runs it: with "gone", a script in
    front of the page's own (its hash added to the policy) takes
    WebAssembly away, as Safari's lockdown mode does; with "refused", the
    policy lacks 'wasm-unsafe-eval', so the browser refuses to compile the
    module, as a browser that does not know that source does. The page's
    own script and module are untouched."""
    if how == "gone":
        hook = "delete window.WebAssembly;"
        digest = base64.b64encode(hashlib.sha256(hook.encode("utf-8")).digest()).decode("ascii")
        at = html.index("<script>")
        changed = html[:at] + "<script>" + hook + "</script>\n" + html[at:]
        return changed.replace("script-src ", "script-src 'sha256-%s' " % digest, 1)
    changed = html.replace(" 'wasm-unsafe-eval'", "", 1)
    assert changed != html
    return changed


# What the page says of a browser without WebAssembly, and of one that
# refuses to compile it: the words of each reason.
LOCKED_REASONS = (("gone", "prohlížeč nemá zapnuté WebAssembly"),
                  ("refused", "odmítl spustit WebAssembly, ve kterém jsou generátor i opravný program "
                              "stránky (nedovolí mu to pravidla zabezpečení stránky: ta WebAssembly "
                              "povolují zdrojem 'wasm-unsafe-eval'"))


def check_locked_page(page, folder, html):
    """The page in a locked-down browser: one message that it cannot run
    here and why, beside the key word; Enter and the button say it again,
    never that the page is still getting ready, and make no assignment."""
    for how, reason in LOCKED_REASONS:
        path = os.path.join(folder, "locked-" + how, "zerizo.html")
        os.makedirs(os.path.dirname(path))
        with open(path, "wb") as f:
            f.write(without_webassembly(html, how).encode("utf-8"))
        page.b.navigate("file://" + path)
        page.wait(lambda: page.js("return document.body.getAttribute('data-ready');") == "failed")
        message = page.message()
        assert "nemůže běžet" in message and reason in message, (how, message)
        # Said in a few lines, not in the browser's quote of the policy.
        assert len(message) < 500 and "sha256" not in message, (how, message)
        print("policy in %s, WebAssembly %s: %s" % (page.b.engine, how, message))
        assert page.js("return document.getElementById('nacitani').hidden;"), how
        assert page.js("return document.getElementById('heslo-zprava').className;") == "zprava chyba"
        for press in ("Enter", "button"):
            page.js("document.getElementById('heslo-zprava').textContent = '';")
            if press == "Enter":
                page.b.type_key_word("ABC")
            else:
                page.b.click("vytvorit")
            page.wait(lambda: page.message() != "")
            assert page.message() == message, (how, press, page.message())
            assert "připravuje" not in page.b.text("klic"), (how, press)
            assert page.js("return document.getElementById('zadani').hidden;"), (how, press)


def group_policy(args, native):
    """The Content-Security-Policy allows the page's own inline script and
    style by their SHA-256 and nothing inline besides: no 'unsafe-inline'.
    The page runs under it with its styles applied and no refusal; a copy
    with one byte of its script or its style changed is refused. Without
    WebAssembly the page says why it cannot run (check_locked_page)."""
    with open(args.page, "rb") as f:
        html = f.read().decode("utf-8")
    rules = csp_rules(html)
    sources = [source for directive in rules.values() for source in directive]
    for forbidden in ("'unsafe-inline'", "'unsafe-eval'", "'unsafe-hashes'", "*", "data:"):
        if forbidden == "data:":
            assert all(forbidden not in rules[d] for d in rules if d != "img-src"), rules
        else:
            assert forbidden not in sources, rules
    scripts = inline_hashes(html, "script")
    styles = inline_hashes(html, "style")
    assert len(scripts) == 2 and len(styles) == 1, (scripts, styles)
    assert rules["script-src"] == scripts + ["'wasm-unsafe-eval'"], rules["script-src"]
    assert rules["style-src"] == styles, rules["style-src"]
    # No script or style outside those elements: no attribute style= or
    # on...= anywhere but in the script texts.
    outside = re.sub(r"<script>.*?</script>", "", html, flags=re.S)
    assert not re.search(r"<[^>]*\s(style|on[a-z]+)\s*=", outside), "an inline attribute"

    page = Page(args)
    folder = tempfile.mkdtemp(prefix="zerizo-policy-")
    try:
        page.open()
        # The styles apply: page.css limits the body to 62rem.
        width = page.js("return getComputedStyle(document.body).maxWidth;")
        assert width == "992px", width
        page.make("ABC")
        files = native.run("ABC")
        answers = result_numbers(files["zerizo_u.dat"])
        page.b.fill_quickly(answers)
        expected = native.check(fill_by_hand(files["zerizo_s.txt"], answers), files["zerizo_u.dat"])
        check_equal("protocol", page.check_form(), screen_text(expected))
        reports = page.b.console()
        assert not [m for m in reports if "Content Security Policy" in m], reports
        page.assert_no_network()

        # One byte more in the page's script, or in its style: its hash
        # no longer matches and the browser refuses it.
        script_at = html.rindex("</script>")
        style_at = html.index("</style>")
        for kind, at in (("script", script_at), ("style", style_at)):
            changed = os.path.join(folder, kind, "zerizo.html")
            os.makedirs(os.path.dirname(changed))
            with open(changed, "wb") as f:
                f.write((html[:at] + "\n" + html[at:]).encode("utf-8"))
            page.b.navigate("file://" + changed)
            reports = policy_refusals(page, kind)
            if kind == "script":
                assert page.js("return document.body.getAttribute('data-ready');") is None
            else:
                page.b.wait_ready()
                width = page.js("return getComputedStyle(document.body).maxWidth;")
                assert width == "none", width
        check_locked_page(page, folder, html)
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("policy: %d script and %d style hashes, no 'unsafe-inline'; a changed copy is refused;"
          " without WebAssembly one message why" % (len(scripts), len(styles)))


def set_key_word(page, text):
    """The key word put into its field as a paste puts it, character for
    character (combining marks and invisible characters included), and
    the form sent."""
    page.js("""var field = document.getElementById('heslo');
               field.value = arguments[0];
               field.dispatchEvent(new Event('input', {bubbles: true}));
               document.getElementById('vytvorit').click();""", text)


def set_answer(page, index, text):
    page.js("""var field = document.querySelectorAll('#pole input')[arguments[0]];
               field.value = arguments[1];
               field.dispatchEvent(new Event('input', {bubbles: true}));""", index, text)


def utf16_be(text_bytes):
    return text_bytes.decode("latin-1").encode("utf-16-be")


def group_typing(args, native):
    """What a phone's keyboard or a paste puts into the fields. The key
    word's field changes nothing by itself (no capitals, no correction); a
    key word is taken in its composed form, and one with an invisible
    character is refused naming it; every key word the page takes gives
    the native generator's files of that key word as a keyboard types it.
    The answer fields have a keyboard with the minus, the E and the point;
    a comma or a Unicode minus is shown as what the checker reads, with
    the fix. A sheet in an encoding the checker cannot read is said to be
    such, with the checker's own protocol; a sheet of another assignment
    is told apart, also with the processor slowed six times (where the
    engine can slow it) while the page still draws the inputs of every key word, and the message names the
    input that differs; the times of it are printed."""
    page = Page(args)
    folder = tempfile.mkdtemp(prefix="zerizo-typing-")
    try:
        page.open()
        attributes = page.js("""var f = document.getElementById('heslo');
            return [f.getAttribute('autocapitalize'), f.getAttribute('autocorrect'),
                    f.spellcheck, f.getAttribute('autocomplete')];""")
        assert attributes == ["none", "off", False, "off"], attributes

        # Key words as typed (a decomposed form too) and as the generator
        # gets them from a keyboard: the same files.
        nfd = "Dvor\u030ca\u0301k"
        table = [("Dvořák", "Dvořák"), (nfd, "Dvořák"), ("DVOŘÁK", "DVOŘÁK"),
                 ("dvořák", "dvořák"), ("S\u030cimon", "Šimon"), ("Z\u030clutá", "Žlutá"),
                 ("  ABC ", "ABC"), ("ŘEŠ", "ŘEŠ"), ("Ťu", "Ťu")]
        page.b.capture_downloads()
        variants = {}
        for typed, key_word in table:
            set_key_word(page, typed)
            page.wait(lambda: page.message().startswith("Zadání pro heslo „" + key_word + "“"))
            expected = native.run(key_word)
            for n in (0, 3):
                page.b.click_download(Native.FILES[n])
                given, got = page.b.take_captured()
                check_equal("%s of %r" % (Native.FILES[n], typed), got, expected[Native.FILES[n]])
            variants[typed] = re.search(rb"Zadani cislo :(\d)", expected["zerizo_u.dat"]).group(1)
        # Capitals of Czech letters are another key word: no keyboard may
        # make them by itself.
        assert variants["DVOŘÁK"] != variants["Dvořák"] == variants[nfd], variants

        # Invisible characters are refused, each by its name.
        set_key_word(page, "ABC")
        page.wait(lambda: page.message().startswith("Zadání pro heslo „ABC“"))
        heading = page.text_content("zadani-hlavicka")
        for character, name in [("\u00a0", "nedělitelná mezera (U+00A0)"),
                                ("\u00ad", "měkký spojovník (U+00AD)"),
                                ("\u200b", "mezera nulové šířky (U+200B)"),
                                ("\u200d", "spojovač nulové šířky (U+200D)"),
                                ("\u2060", "spojovač slov (U+2060)"),
                                ("\ufeff", "značka pořadí bajtů (BOM) (U+FEFF)"),
                                ("\u200e", "značka směru zleva doprava (U+200E)"),
                                ("\u2003", "zvláštní mezera (U+2003)"),
                                ("\u0007", "řídicí znak (U+0007)"),
                                ("\u0085", "řídicí znak (U+0085)")]:
            for typed in ("Dvo" + character + "řák", "Dvořák" + character):
                page.js("document.getElementById('heslo-zprava').textContent = '';")
                set_key_word(page, typed)
                page.wait(lambda: "neviditelný znak" in page.message())
                message = page.message()
                assert name in message, (typed, message)
                assert page.text_content("zadani-hlavicka") == heading

        # The answer fields: a keyboard with letters (E), the minus and the
        # point; no capitals or correction.
        fields = page.js("""return Array.from(document.querySelectorAll('#pole input')).map(
            function (f) { return [f.inputMode, f.getAttribute('enterkeyhint'),
                                   f.getAttribute('autocapitalize'), f.getAttribute('autocorrect'),
                                   f.spellcheck, f.pattern]; });""")
        assert all(f[0] == "text" and f[2] == "none" and f[3] == "off" and not f[4] for f in fields), fields
        assert [f[1] for f in fields] == ["next"] * (len(fields) - 1) + ["done"], fields
        pattern_takes = page.js("""var f = document.querySelector('#pole input');
            return arguments[0].map(function (t) { f.value = t; return f.validity.valid; });""",
                                ["-1.749E-1", " 2.776e2 ", ".5", "-1,749E-1", "\u22120.1749", "1E"])
        assert pattern_takes == [True, True, True, False, False, False], pattern_takes
        files = native.run("ABC")
        for typed, read, fix in [
                ("-1.749E-1", "čte se -1.749E-0001", None),
                ("-1,749E-1", "čte se jen -1.000E+0000", "čárka: checker čte jen číslo před ní, pište tečku"),
                ("\u22120.1749", "čte se jen 0.000E+0000", "není minus, který checker čte"),
                ("\u2013 0.1749", "čte se jen 0.000E+0000", "není minus")]:
            set_answer(page, 0, typed)
            reading = page.readings()[0]
            assert reading.startswith(read), (typed, reading)
            if fix:
                assert fix in reading, (typed, reading)
            else:
                assert "jen" not in reading, (typed, reading)
            # What the preview reads, the checker reads.
            page.check_form()
            page.b.click("stahnout-list")
            filled = page.b.take_captured()[1]
            protocol = native.check(filled, files["zerizo_u.dat"])
            check_equal("protocol of %r" % typed, page.text_content("protokol"), screen_text(protocol))

        # Encodings: the checker's own protocol of the very file, and the
        # page's word that it reads nothing in it.
        answers = result_numbers(files["zerizo_u.dat"])
        sheet = fill_by_hand(files["zerizo_s.txt"], answers)
        text = sheet.decode("latin-1")
        for name, data, encoding in [
                ("utf16le.txt", b"\xff\xfe" + text.encode("utf-16-le"), "UTF-16 LE"),
                ("utf16be.txt", b"\xfe\xff" + utf16_be(sheet), "UTF-16 BE"),
                ("utf16_bez_znacky.txt", text.encode("utf-16-le"), "UTF-16 LE"),
                ("utf32le.txt", b"\xff\xfe\x00\x00" + text.encode("utf-32-le"), "UTF-32 LE"),
                ("utf32be_bez_znacky.txt", text.encode("utf-32-be"), "UTF-32 BE"),
                ("utf8_bom.txt", b"\xef\xbb\xbf" + sheet, None),
                ("ascii.txt", sheet, None)]:
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            message = page.upload(path)
            expected = native.check(data, files["zerizo_u.dat"])
            check_equal("protocol of " + name, page.text_content("protokol"), screen_text(expected))
            summary = page.text_content("vysledek-souhrn")
            if encoding:
                assert ("v kódování " + encoding) in message and "nepřečte" in message, message
                assert expected == checker_head(files["zerizo_u.dat"]), expected
                assert "neposoudil žádný řádek" in summary and "toleranci" not in summary, summary
            else:
                assert "zkontrolován" in message, message
                assert "v toleranci 5 %" in summary, summary

        # Whose sheet: another key word's, and the own one with an input
        # changed, with the processor six times slower where the engine
        # can make it so, on a page opened anew: the first file comes
        # while the page may still draw the inputs of every key word for
        # the search, in steps, and the search draws what it needs itself.
        page.open()
        slower = 6 if page.b.can("slow processor") else 1
        if slower > 1:
            page.b.slow_down(slower)
        else:
            print("typing in %s at the processor's own speed: %s"
                  % (page.b.engine, page.b.cannot["slow processor"]))
        page.make("ABC")
        other = native.run("AUU")["zerizo_s.txt"]
        lines = sheet.split(b"\r\n")
        at = next(i for i, line in enumerate(lines) if line.startswith(b" Hloubka drazky h="))
        old_h = lines[at][lines[at].index(b"=") + 1:][:12].strip().decode("ascii")
        mantissa, exponent = ("%.3E" % (float(old_h) * 1.2)).split("E")
        new_h = "%sE%s%04d" % (mantissa, exponent[0], int(exponent[1:]))
        changed = list(lines)
        changed[at] = lines[at].replace(old_h.encode(), new_h.encode())
        edited = b"\r\n".join(changed)
        times = []
        for name, data, expected in [
                ("cizi.txt", other, "nepatří k heslu „ABC“, ale k jinému heslu: vstup "),
                ("cizi.txt", other, "neodpovídá vašemu zadání (na listu "),
                ("zmeneny.txt", edited, "vstup Hloubka drazky h neodpovídá vašemu zadání (na listu %s, "
                 "v zadání %s)" % (new_h, old_h)),
                ("zmeneny.txt", edited, "ostatní vstupní hodnoty jsou z vašeho zadání")]:
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            message = page.upload(path)
            assert expected in message, message
            assert not re.search(r"hodnot\w* (hesla )?\d", message), message
            times.append(page.js("return window.zerizoTimes.fileCheck;"))
        # The drawing in steps comes to its end, whatever came between.
        page.wait(lambda: page.js("return window.zerizoTimes.indexReady;") is True)
        step = page.js("return window.zerizoTimes.indexStep;")
        if slower > 1:
            page.b.slow_down(1)
        # The times are printed, not held against a bound: a loaded
        # machine would fail a sound page (benchmark.py measures them).
        page.assert_no_network()
    finally:
        page.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("typing: %d key words as the generator's, invisible characters refused, encodings and "
          "foreign sheets told; with the processor %dx slower: checks of a file %s ms, "
          "longest step of drawing the inputs %.1f ms"
          % (len(table), slower, ", ".join("%.1f" % t for t in times), step))


def checker_head(solution):
    """The protocol of a sheet in which the checker judges nothing: the
    solution's lines through its first marker line."""
    lines = solution.split(b"\r\n")
    end = next(i for i, line in enumerate(lines) if b"+" * 13 in line)
    return b"\r\n".join(lines[:end + 1]) + b"\r\n"


# ---- the form and accessibility ----

def contrast(first, second):
    """The contrast ratio of two colours rgb(a) as getComputedStyle gives
    them."""
    def luminance(colour):
        channels = [float(c) for c in re.findall(r"[\d.]+", colour)[:3]]
        linear = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4
                  for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    a, b = sorted((luminance(first), luminance(second)), reverse=True)
    return (a + 0.05) / (b + 0.05)


def group_form(args, native):
    """No warning before a field is touched or the form checked; each label
    says what its quantity is; Enter goes to the next field and never
    checks; no live region in the form but its one message, which speaks
    once per check and names the marked and unread fields; aria-invalid on
    them; a focus ring of 3:1 at least; a named figure; units with a
    square on the page and the generator's bytes in the files."""
    word = "AUU"
    files = native.run(word)
    answers = result_numbers(files["zerizo_u.dat"])
    page = Page(args)
    active_id = page.b.active_id
    try:
        page.open()
        page.make(word)
        fields = page.b.find_all("#pole input")
        count = len(fields)
        assert count == len(answers) == 18, (count, len(answers))
        assert page.js("return document.querySelectorAll('#pole .varovani, #pole [aria-invalid]').length;") == 0
        assert all(r == "" for r in page.readings()), page.readings()

        # The labels: number, symbol, its meaning from the text, the unit.
        names = page.js("""return Array.from(document.querySelectorAll('#pole input')).map(
            function (f) { return f.labels[0].textContent.replace(/\\s+/g, ' '); });""")
        assert names[0].startswith("1. ALFA cinitel utlumu") and names[0].endswith("v jednotce 1/m"), names[0]
        assert names[2] == "3. Jmin amplituda proudove hustoty na dne drazky, v jednotce A/m²", names[2]
        assert names[1].endswith("bez jednotky"), names[1]
        assert all(len(n) > 25 for n in names), names

        # Enter goes on, from the last field to the button, and checks nothing.
        page.b.click_element(fields[0])
        for i in range(count):
            assert active_id() == "odpoved-%d" % i, active_id()
            page.b.press(Keys.ENTER)
        assert active_id() == "zkontrolovat", active_id()
        assert page.js("return document.getElementById('vysledek').hidden;")
        assert page.message("odpovedi-zprava") == ""
        # Passing through the fields touched them: now they warn.
        assert page.js("return document.querySelectorAll('#pole [aria-invalid=\"true\"]').length;") == count

        # The one live region of the form; the readings are no live region.
        live = page.js("""return Array.from(document.querySelectorAll(
            '#odpovedi [aria-live], #odpovedi [role=status], #odpovedi [role=alert], #odpovedi output'))
            .map(function (e) { return e.id; });""")
        assert live == ["odpovedi-zprava"], live
        page.js("""window.zerizoSpoken = [];
            new MutationObserver(function () {
              window.zerizoSpoken.push(document.getElementById('odpovedi-zprava').textContent);
            }).observe(document.getElementById('odpovedi-zprava'),
                       {childList: true, characterData: true, subtree: true});""")
        wrong = list(answers)
        wrong[1] = "1,5"
        wrong[4] = ""
        wrong[6] = "1"
        page.b.fill(wrong)
        assert page.js("return window.zerizoSpoken.length;") == 0, "typing spoke"
        page.check_form()
        spoken = page.js("return window.zerizoSpoken;")
        assert len(spoken) == 1, spoken
        message = spoken[0]
        assert message.startswith("Zkontrolováno: označeno výsledků 3 z 18 (č. 2, 5, 7)."), message
        assert "nepřečte celá: č. 2, 5." in message, message
        invalid = page.js("""return Array.from(document.querySelectorAll('#pole input[aria-invalid="true"]'))
            .map(function (f) { return f.id; });""")
        assert invalid == ["odpoved-1", "odpoved-4", "odpoved-6"], invalid
        # A field typed in again is judged anew.
        page.b.fill(answers)
        assert page.js("return document.querySelectorAll('#pole [aria-invalid]').length;") == 0
        page.check_form()
        assert page.message("odpovedi-zprava").startswith("Zkontrolováno: žádný řádek není označen."), \
            page.message("odpovedi-zprava")

        # The focus ring against the page's white, on an element reached by
        # Tab as a keyboard reaches it: the one before it focused, then Tab.
        for element_id in ("odpoved-0", "zkontrolovat"):
            # Of the focusable elements before it in the document, the
            # nearest from which Tab comes to it.
            for back in range(1, 8):
                page.js("""var all = Array.from(document.querySelectorAll(
                      'a[href], button, input, select, textarea, summary, [tabindex]'))
                    .filter(function (e) { return e.tabIndex >= 0 && !e.disabled && e.offsetParent; });
                    var at = all.indexOf(document.getElementById(arguments[0]));
                    if (at - arguments[1] >= 0) all[at - arguments[1]].focus();
                    else document.activeElement.blur();""", element_id, back)
                page.b.press(Keys.TAB)
                if active_id() == element_id:
                    break
            assert active_id() == element_id, (element_id, active_id())
            around = page.js("return getComputedStyle(document.body).backgroundColor;")
            if page.b.can("keyboard focus"):
                ring, style = page.js("""var s = getComputedStyle(document.activeElement);
                    return [s.outlineColor, s.outlineStyle];""")
            else:
                # The page's own rule for a keyboard's focus, as it would apply.
                ring, style = page.js("""for (const sheet of document.styleSheets)
                      for (const rule of sheet.cssRules)
                        if (rule.selectorText === ':focus-visible')
                          return [rule.style.outlineColor, rule.style.outlineStyle];
                    return ['', ''];""")
                ring = page.js("""var e = document.createElement('span');
                    e.style.color = arguments[0]; document.body.appendChild(e);
                    var c = getComputedStyle(e).color; e.remove(); return c;""", ring)
            assert style == "solid", (element_id, ring, style)
            assert contrast(ring, around) >= 3, (element_id, ring, around, contrast(ring, around))
        if not page.b.can("keyboard focus"):
            print("form in %s: %s" % (page.b.engine, page.b.cannot["keyboard focus"]))

        # The figure is one picture with a name.
        role, name = page.js("""var svg = document.querySelector('#obrazek svg');
            return [svg.getAttribute('role'), svg.getAttribute('aria-label')];""")
        assert role == "img" and name and "drážk" in name, (role, name)

        # Units: squares on the page, the generator's bytes in the files.
        shown = page.js("return document.getElementById('zadani').innerText + "
                        "document.getElementById('odpovedi').innerText;")
        assert "m*m" not in shown, "a unit m*m on the page"
        assert "A/m²" in shown and "A/mm²" in shown, "no unit with a square"
        page.b.capture_downloads()
        page.b.click_download("zerizo_s.txt")
        check_equal("sheet", page.b.take_captured()[1], files["zerizo_s.txt"])
        assert b"A/m*m" in files["zerizo_s.txt"]
        page.assert_no_network()
    finally:
        page.close()
    print("form: %d labelled fields, Enter goes on, one message a check, focus ring %.2f:1"
          % (count, contrast(ring, around)))


def type_answer(page, index, text):
    """The field's text replaced by `text`, typed as a person types it."""
    field = page.b.find("#odpoved-%d" % index)
    if page.js("return arguments[0].value;", field):
        page.b.send_keys(field, Keys.CONTROL, "a")
        page.b.send_keys(field, Keys.DELETE)
    if text:
        page.b.send_keys(field, text)


def tab_shows(page, tab, expected):
    """Waits until the first fields of `tab`, then the one acted on, are
    `expected`."""
    page.b.use_tab(tab)
    page.wait(lambda: page.field_values()[:len(expected)] == expected)


def clear_in_tab(page, tab):
    """The button "Vymazat", then "Ano", in `tab`."""
    page.b.use_tab(tab)
    page.b.click("vymazat")
    page.wait(lambda: page.js("return !document.getElementById('vymazat-potvrzeni').hidden;"))
    page.b.click("vymazat-ano")
    page.wait(lambda: page.message("vymazat-zprava").startswith("Vymazáno"))


def group_tabs(args, native):
    """Two tabs of the page with the same key word lose none of each
    other's answers: each shows what was typed in the other, the store
    holds both, of two changes to one field the later counts in both, a
    tab of another key word changes nothing, and "Vymazat" in one tab
    empties the other's fields."""
    page = Page(args)
    count = len(result_numbers(native.run("ABC")["zerizo_u.dat"]))
    name = answers_name(args.page, page_identity(open(args.page, encoding="utf-8").read()), "ABC")

    def shows(tab, expected):
        tab_shows(page, tab, expected)

    def kept():
        return json_list(stored(page).get(name))

    try:
        page.open()
        page.make("ABC")
        first = page.b.tab()
        second = page.b.new_tab()
        page.b.open(args.page)
        page.make("ABC")
        # Each tab types into its own field, the second at once, before
        # the first one's change may have come in.
        page.b.use_tab(first)
        type_answer(page, 0, "1.5")
        page.b.use_tab(second)
        type_answer(page, 1, "2.5")
        assert kept()[:2] == ["1.5", "2.5"], kept()
        shows(second, ["1.5", "2.5"])
        shows(first, ["1.5", "2.5"])
        assert page.readings()[1] == "čte se 2.500E+0000", page.readings()
        # One field changed in both: the later change, in both tabs.
        type_answer(page, 2, "3")
        page.b.use_tab(second)
        type_answer(page, 2, "4")
        shows(first, ["1.5", "2.5", "4"])
        shows(second, ["1.5", "2.5", "4"])
        assert kept() == ["1.5", "2.5", "4"] + [""] * (count - 3), kept()
        # Another key word in the second tab leaves the first one's as they
        # are; the second tab's change after it, seen in the first, shows
        # that the first has had the other key word's change too.
        page.make("AUU")
        type_answer(page, 0, "9")
        page.make("ABC")
        assert page.field_values()[:3] == ["1.5", "2.5", "4"], page.field_values()
        type_answer(page, 3, "5")
        shows(first, ["1.5", "2.5", "4", "5"])
        # "Vymazat" in the second tab empties the first tab's fields; what
        # the first one types then is all there is.
        clear_in_tab(page, second)
        shows(first, [""] * count)
        type_answer(page, 0, "7")
        assert kept() == ["7"] + [""] * (count - 1), kept()
        shows(second, ["7"] + [""] * (count - 1))
        page.assert_no_network()
    finally:
        page.close()
    print("tabs: two tabs of one key word keep each other's answers, field by field")


AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]


def axe_violations(page, axe_source):
    """axe-core put into the open page by the driver's script execution
    (which the page's Content-Security-Policy does not stop) and run with
    the WCAG 2.2 A and AA rules: its violations."""
    page.js(axe_source)
    # Started in the page, its result kept there and waited for: one way
    # in every engine's driver.
    page.js("""
        window.zerizoAxe = null;
        axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
          .then(function (r) {
            window.zerizoAxe = {violations: r.violations.map(function (v) {
              return {id: v.id, impact: v.impact, help: v.help,
                      nodes: v.nodes.slice(0, 5).map(function (n) {
                        return n.target.join(' ') + ': ' + n.failureSummary; })};
            })};
          }, function (e) { window.zerizoAxe = {error: String(e)}; });""", AXE_TAGS)
    page.b.wait(lambda: page.js("return window.zerizoAxe !== null;"), "axe-core's result")
    result = page.js("return window.zerizoAxe;")
    if "error" in result:
        raise AssertionError("axe-core failed: " + result["error"])
    return result["violations"]


def report_violations(what, violations):
    for v in violations:
        print("%s: %s (%s): %s" % (what, v["id"], v["impact"], v["help"]))
        for node in v["nodes"]:
            print("    " + node.replace("\n", " "))


def course_pages(native_bin, scratch):
    """The pages of `course` for a small class: the report, each checked
    student's page and a worked solution."""
    course = os.path.join(native_bin, "course")
    if not os.access(course, os.X_OK):
        browser.missing("the native program " + course)
    with open(os.path.join(scratch, "roster.csv"), "w", encoding="utf-8") as f:
        f.write("id,name,key\nnovak,Jan Novák,NOVAK\nmala,Olga Malá,MALA\nbez,Karel Bez,BEZ\n")

    def run(*arguments):
        subprocess.run([course] + list(arguments), cwd=scratch, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL)

    run("make", "roster.csv", "kurz")
    returned = os.path.join(scratch, "returned")
    os.mkdir(returned)
    for student, wrong in (("novak", False), ("mala", True)):
        with open(os.path.join(scratch, "kurz", "students", student, "zerizo_s.txt"), "rb") as f:
            sheet = f.read()
        with open(os.path.join(scratch, "kurz", "solutions", student, "zerizo_u.dat"), "rb") as f:
            numbers = result_numbers(f.read())
        if wrong:
            numbers = ["1.5"] + numbers[1:-1] + [""]
        with open(os.path.join(returned, student + ".txt"), "wb") as f:
            f.write(fill_by_hand(sheet, numbers))
    run("check", "kurz", "returned")
    run("solution", "NOVAK", "reseni.html")
    pages = [os.path.join(scratch, "kurz", "report.html")]
    for student in ("novak", "mala"):
        pages.append(os.path.join(scratch, "kurz", "protocols", student, "index.html"))
    pages.append(os.path.join(scratch, "reseni.html"))
    for path in pages:
        assert os.path.isfile(path), path
    return pages


def group_audit(args, native):
    """axe-core finds no violation of the WCAG 2.2 A and AA rules on the
    page (empty, with an assignment, after a check with marked lines,
    asking to clear) at 1200 and 390 px, nor on the pages of `course`: the
    class report, a student's page and a worked solution."""
    if not args.axe or not os.path.isfile(args.axe):
        browser.missing("axe-core (axe.min.js; .ci/run installs it with npm into build-web/npm)")
    with open(args.axe, encoding="utf-8") as f:
        axe_source = f.read()
    word = "AUU"
    files = native.run(word)
    answers = result_numbers(files["zerizo_u.dat"])
    scratch = tempfile.mkdtemp(prefix="zerizo-course-pages-")
    found = []
    audited = []
    try:
        for width, height in ((1200, 900), (390, 844)):
            page = Page(args, width, height)
            try:
                page.open()
                states = [("zerizo.html, %d px, empty" % width, None),
                          ("zerizo.html, %d px, assignment" % width, lambda: page.make(word)),
                          ("zerizo.html, %d px, checked" % width, lambda: (
                              page.b.fill(answers[:-2] + ["1,5", ""]), page.check_form(),
                              page.js("document.querySelector('#zadani details').open = true;"
                                      "document.getElementById('hledane-prepinac').click();"))),
                          ("zerizo.html, %d px, asking to clear" % width,
                           lambda: page.b.click("vymazat"))]
                for what, step in states:
                    if step:
                        step()
                    violations = axe_violations(page, axe_source)
                    report_violations(what, violations)
                    found += violations
                    audited.append(what)
            finally:
                page.close()
        page = Page(args)
        try:
            # The audit sees what it is to find: a field without a name.
            page.open()
            page.js("var f = document.createElement('input'); f.id = 'bez-nazvu';"
                    "document.getElementById('klic').appendChild(f);")
            seen = [v["id"] for v in axe_violations(page, axe_source)]
            assert "label" in seen, seen
            for path in course_pages(args.native, scratch):
                page.b.navigate("file://" + os.path.abspath(path))
                what = os.path.relpath(path, scratch)
                violations = axe_violations(page, axe_source)
                report_violations(what, violations)
                found += violations
                audited.append(what)
        finally:
            page.close()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    assert not found, "%d violations (printed above)" % len(found)
    print("audit: axe-core, %s: no violation on %d pages: %s"
          % (", ".join(AXE_TAGS), len(audited), "; ".join(audited)))


GROUPS = {
    "bytes": group_bytes,
    "check": group_check,
    "keyboard": group_keyboard,
    "layout": group_layout,
    "bad_input": group_bad_input,
    "storage": group_storage,
    "policy": group_policy,
    "typing": group_typing,
    "form": group_form,
    "tabs": group_tabs,
    "audit": group_audit,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("group", choices=sorted(GROUPS))
    parser.add_argument("--page", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--out", default=tempfile.gettempdir())
    parser.add_argument("--axe", default="", help="axe-core's axe.min.js, for the group audit")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--sheets", type=int, default=8)
    parser.add_argument("--engine", choices=browser.ENGINES, default="chromium")
    args = parser.parse_args()
    if not os.path.isfile(args.page):
        print("no page " + args.page, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    native = Native(args.native, args.data)
    try:
        started = time.time()
        GROUPS[args.group](args, native)
        print("%s: %.1f s" % (args.group, time.time() - started))
    finally:
        native.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
