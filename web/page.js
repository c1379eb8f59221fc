// The student's side of the assignment: the key word gives the assignment
// of the native generator, the form fills its sheet, "Zkontrolovat" runs
// the native checker's judgement and the course's diagnosis. Every byte of
// a file comes from the WebAssembly module (page_api.cpp); this script
// only moves bytes and shows them. Nothing leaves the browser.
(function () {
  "use strict";

  // What the script and the module exchange, by name: the return values
  // of the module's functions, its output slots, the files of a run and
  // the limits both keep. Written in by the page's assembly from
  // web/page_contract.h (page_contract.cmake), which is the one place of
  // the values; the assembly refuses a name that is not there.
  var CONTRACT = {/*zerizo:CONTRACT*/};
  // The page's identity: the start of the SHA-256 of its module (the
  // generator, the checker and the templates), put in when the page is
  // assembled (page_assemble.cmake).
  var PAGE_ID = "zerizo:PAGE-ID";
  // What earlier pages kept: the last key word, filled in on the next
  // load, and the answers under the key word itself.
  var OLD_KEY_WORD = "zerizo.heslo";
  var OLD_ANSWERS = "zerizo.odpovedi.";
  // The files of a run by the names that the download buttons carry
  // (data-soubor) and that the downloads get.
  var RUN_FILES = {
    "zerizo_s.txt": CONTRACT.RunFile.sheet,
    "zerizo_z.txt": CONTRACT.RunFile.sheets,
    "zerizo_st.txt": CONTRACT.RunFile.sheet_copy,
    "zerizo_u.dat": CONTRACT.RunFile.solution,
    "zerizo_v.dat": CONTRACT.RunFile.solutions,
    "zerizo_uc.dat": CONTRACT.RunFile.solution_copy
  };
  // The filled sheet under a name of its own: under the blank sheet's
  // name a browser would save it as zerizo_s(1).txt beside the blank one,
  // and the student might hand in the blank one. The teacher's course
  // reads a sheet by what it holds, whatever its name.
  var FILLED_NAME = "zerizo_s_vyplneny.txt";
  var VARIANTS = {
    1: "varianta 1: dán celkový proud vodičem I",
    2: "varianta 2: dána největší proudová hustota Jmax",
    3: "varianta 3: dána nejmenší proudová hustota Jmin"
  };

  var module = null;
  var current = null;        // {keyWord, description}
  var lastProtocol = null;   // Uint8Array of the last protocol shown
  // Per answer field: touched (typed in or left) and marked by the last
  // check of the form. An empty field gets its warning only once touched
  // or after a check.
  var touched = [];
  var marked = [];
  var checkedOnce = false;
  var encoder = new TextEncoder();
  var utf8 = new TextDecoder("utf-8");

  function $(id) { return document.getElementById(id); }

  function say(element, text, kind) {
    element.textContent = text;
    element.className = "zprava" + (kind ? " " + kind : "");
  }

  // ---- the module's calls over bytes ----

  function putInput(bytes) {
    var at = module._page_input(bytes.length);
    module.HEAPU8.set(bytes, at);
  }

  function output(slot) {
    var at = module._page_output(slot);
    var size = module._page_output_size(slot);
    return module.HEAPU8.slice(at, at + size);
  }

  // An 8-bit text of the programs for the screen: the checker's mark 0xDB
  // as a full block, every other byte as its Latin-1 character.
  function latin1(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 4096) {
      var part = Array.prototype.map.call(bytes.subarray(i, i + 4096), function (b) {
        return b === 0xDB ? "\u2588" : String.fromCharCode(b);
      });
      text += part.join("");
    }
    return text;
  }

  function crlfLines(text) {
    var lines = text.split("\r\n");
    if (lines.length && lines[lines.length - 1] === "") lines.pop();
    return lines;
  }

  // ---- downloads: data: URLs, so that nothing but the page is loaded ----

  function download(name, bytes) {
    var binary = "";
    for (var i = 0; i < bytes.length; i += 8192)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    var link = document.createElement("a");
    link.href = "data:application/octet-stream;base64," + btoa(binary);
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  // ---- SHA-256 of a text's UTF-8, in hex, for the names of the answers ----

  var SHA_K = [
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2];
  var SHA_START = [0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19];

  function rotate(x, n) { return (x >>> n) | (x << (32 - n)); }

  function sha256(text) {
    var bytes = encoder.encode(text);
    var blocks = new Uint8Array((bytes.length + 9 + 63) & ~63);
    blocks.set(bytes);
    blocks[bytes.length] = 0x80;
    var view = new DataView(blocks.buffer);
    view.setUint32(blocks.length - 8, Math.floor(bytes.length / 0x20000000));
    view.setUint32(blocks.length - 4, (bytes.length * 8) >>> 0);
    var h = SHA_START.slice();
    var w = new Array(64);
    for (var at = 0; at < blocks.length; at += 64) {
      var t;
      for (t = 0; t < 16; ++t) w[t] = view.getUint32(at + 4 * t) | 0;
      for (t = 16; t < 64; ++t) {
        var x = w[t - 15], y = w[t - 2];
        w[t] = (w[t - 16] + (rotate(x, 7) ^ rotate(x, 18) ^ (x >>> 3)) + w[t - 7] +
                (rotate(y, 17) ^ rotate(y, 19) ^ (y >>> 10))) | 0;
      }
      var a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
      for (t = 0; t < 64; ++t) {
        var t1 = (k + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) + ((e & f) ^ (~e & g)) +
                  SHA_K[t] + w[t]) | 0;
        var t2 = ((rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) | 0;
        k = g; g = f; f = e; e = (d + t1) | 0; d = c; c = b; b = a; a = (t1 + t2) | 0;
      }
      h[0] = (h[0] + a) | 0; h[1] = (h[1] + b) | 0; h[2] = (h[2] + c) | 0; h[3] = (h[3] + d) | 0;
      h[4] = (h[4] + e) | 0; h[5] = (h[5] + f) | 0; h[6] = (h[6] + g) | 0; h[7] = (h[7] + k) | 0;
    }
    return h.map(function (v) { return ("0000000" + (v >>> 0).toString(16)).slice(-8); }).join("");
  }

  // ---- storage of the answers, per page and key word ----
  //
  // The key word itself is never kept: the next one at this browser types
  // his own, and his answers come back with it. The answers of a key word
  // are kept under
  //   zerizo.PAGE.PLACE.WORD
  // PAGE the page's identity, PLACE the start of the SHA-256 of the page's
  // address (a copy in another folder is another place) and WORD of the
  // SHA-256 of that prefix and the key word as the generator takes it. So
  // neither another page, another copy of this one nor another key word
  // reads them by accident, and the names do not show the key word. A page
  // of the same origin (for file:// in Chromium, any local page) can still
  // read every value on purpose: the storage of an origin is shared.

  function storage() {
    try { return window.localStorage; } catch (e) { return null; }
  }

  function storePrefix() {
    var address = location.href.replace(/[?#].*$/, "");
    return "zerizo." + PAGE_ID + "." + sha256(address).slice(0, 16) + ".";
  }

  function answersName(keyWord) {
    var prefix = storePrefix();
    return prefix + sha256(prefix + keyWord).slice(0, 32);
  }

  function loadAnswers(keyWord) {
    var store = storage();
    if (!store) return [];
    try {
      var answers = JSON.parse(store.getItem(answersName(keyWord)) || "[]");
      return Array.isArray(answers) ? answers : [];
    } catch (e) {
      return [];
    }
  }

  // ---- two tabs of the page with the same key word ----
  //
  // Both keep their answers under the one name, so neither may write its
  // whole form over the other's. A student expects what he typed in either
  // tab to stay, and each tab to show the other's answers: so the answers
  // are merged field by field. A tab writes only the fields that it
  // changed since it last read the store, over what the store holds now,
  // and takes every other field from the store, at once when it writes and
  // whenever another tab writes (the storage event). Of two changes to one
  // field, the later one counts, in both tabs. "Vymazat" in one tab empties
  // the fields of the other too: it was asked for everything.

  // The answers as this tab last read or wrote them, field by field.
  var storedBase = [];

  function storedValue(list, i) {
    return typeof list[i] === "string" ? list[i] : "";
  }

  // The store's answers taken into the fields that this tab has not
  // changed since it last read the store; the base becomes the store's.
  function takeStored(there) {
    var list = $("pole").querySelectorAll("input");
    for (var i = 0; i < list.length; ++i) {
      var value = storedValue(there, i);
      if (list[i].value !== storedValue(storedBase, i) || list[i].value === value) continue;
      list[i].value = value;
      marked[i] = false;
      showReading(i);
    }
    storedBase = [];
    for (var j = 0; j < list.length; ++j) storedBase.push(storedValue(there, j));
  }

  function saveAnswers() {
    var store = storage();
    if (!store || !current) return;
    var there = loadAnswers(current.keyWord);
    var merged = answers().map(function (value, i) {
      return value !== storedValue(storedBase, i) ? value : storedValue(there, i);
    });
    try {
      store.setItem(answersName(current.keyWord), JSON.stringify(merged));
    } catch (e) { /* a full or forbidden storage keeps the form as it is */ }
    takeStored(merged);
  }

  // Another tab changed the store: its answers of this page and key word
  // come in (key null: it emptied the whole store).
  function otherTabStored(event) {
    if (!current || !module) return;
    if (event.key !== null && event.key !== answersName(current.keyWord)) return;
    takeStored(loadAnswers(current.keyWord));
  }

  // The names that this page keeps (for every key word), and those that
  // earlier pages kept.
  function storedNames() {
    var store = storage();
    var names = [];
    if (!store) return names;
    try {
      var prefix = storePrefix();
      for (var i = 0; i < store.length; ++i) {
        var name = store.key(i);
        if (name !== null && (name.indexOf(prefix) === 0 || name === OLD_KEY_WORD ||
                              name.indexOf(OLD_ANSWERS) === 0))
          names.push(name);
      }
    } catch (e) { /* nothing to be read */ }
    return names;
  }

  // The key word that an earlier page left goes at once: such a page would
  // fill it in for whoever opens it next.
  function forgetOldKeyWord() {
    var store = storage();
    if (!store) return;
    try { store.removeItem(OLD_KEY_WORD); } catch (e) { /* nothing kept */ }
  }

  // ---- the key word ----

  // Characters that a key word may not hold because nobody sees them: a
  // copied key word brings them along (a no-break space from a mail, a
  // soft hyphen from a document, a zero-width character from a web page),
  // and each is bytes of its own that give another assignment. Named, so
  // that the student knows what to delete.
  var INVISIBLE_NAMES = {
    0xA0: "nedělitelná mezera",
    0xAD: "měkký spojovník",
    0x034F: "spojovač grafémů",
    0x061C: "značka směru textu",
    0x180E: "mongolský oddělovač samohlásek",
    0x200B: "mezera nulové šířky",
    0x200C: "nespojovač nulové šířky",
    0x200D: "spojovač nulové šířky",
    0x200E: "značka směru zleva doprava",
    0x200F: "značka směru zprava doleva",
    0x2028: "oddělovač řádků",
    0x2029: "oddělovač odstavců",
    0x202F: "úzká nedělitelná mezera",
    0x2060: "spojovač slov",
    0xFEFF: "značka pořadí bajtů (BOM)"
  };
  var INVISIBLE = /[\p{Cc}\p{Cf}\p{Z}\u034F\u180E\u115F\u1160\u3164\uFFA0]/u;

  function codeName(code) {
    var hex = code.toString(16).toUpperCase();
    return "U+" + (hex.length < 4 ? ("000" + hex).slice(-4) : hex);
  }

  function invisibleName(code) {
    if (INVISIBLE_NAMES[code]) return INVISIBLE_NAMES[code];
    if (code < 32 || (code >= 127 && code < 160)) return "řídicí znak";
    if (/\p{Z}/u.test(String.fromCodePoint(code))) return "zvláštní mezera";
    return "neviditelný formátovací znak";
  }

  // The key word as typed, in its composed form (NFC): a letter with a
  // diacritic typed or pasted as the letter and a combining mark (as macOS
  // keeps file names) is the one character that a keyboard gives, so
  // "Dvořák" is one key word however it came.
  function composedKeyWord(typed) {
    return typed.normalize("NFC");
  }

  // The key word as the generator takes it from a Linux command line: the
  // bytes of its UTF-8, a to z in upper case. A refusal is a Czech text.
  function keyWordProblem(typed) {
    if (typed === "")
      return "Zadejte heslo.";
    var position = 0;
    for (var i = 0; i < typed.length; ) {
      var code = typed.codePointAt(i);
      var ch = String.fromCodePoint(code);
      ++position;
      if (code === 32 || code === 9)
        return "Heslo nesmí obsahovat mezery: generátor by z příkazového řádku vzal jen část před nimi.";
      if (INVISIBLE.test(ch))
        return "Heslo obsahuje na " + position + ". místě neviditelný znak: " + invisibleName(code) +
          " (" + codeName(code) + "). Dává jiné zadání než heslo bez něj; smažte ho, nebo heslo " +
          "napište znovu ručně (bez kopírování).";
      var letter = (code > 32 && code < 127) || (code > 0xA0 && code <= 0x17F);
      if (!letter)
        return "Heslo smí obsahovat písmena (i česká), číslice a běžné znaky klávesnice; znak „" + ch +
          "“ mezi ně nepatří (" + codeName(code) + ").";
      i += ch.length;
    }
    var bytes = encoder.encode(typed).length;
    if (bytes > CONTRACT.Limit.key_bytes)
      return "Heslo je příliš dlouhé (" + bytes + " bajtů v UTF-8); generátor bere nejvýše " +
        CONTRACT.Limit.key_bytes + ". Zadejte heslo, které jste dostali.";
    return null;
  }

  function upperAscii(text) {
    return text.replace(/[a-z]/g, function (c) { return c.toUpperCase(); });
  }

  // When the page got ready and how long the last key word took to its
  // assignment on the screen, in milliseconds, for the benchmark.
  // How long the last check of the form took to its protocol on the
  // screen, how long the last chosen file took to be judged (with the
  // search for whose sheet it is) and from being chosen to its message on
  // the screen (read and judged), and
  // the longest step of drawing the inputs for that search and all its
  // steps together, in milliseconds.
  window.zerizoTimes = { ready: null, assignment: null, check: null, fileCheck: null,
                         fileShown: null, indexStep: null };

  function makeAssignment(event) {
    if (event) event.preventDefault();
    var started = performance.now();
    var message = $("heslo-zprava");
    if (!module) {
      say(message, failure || "Stránka se ještě připravuje, zkuste to za okamžik.", "chyba");
      return;
    }
    // Blanks at either end go, as a shell drops them around a parameter;
    // any other invisible character is refused, wherever it is.
    var typed = composedKeyWord($("heslo").value.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, ""));
    var problem = keyWordProblem(typed);
    if (problem) {
      say(message, problem, "chyba");
      return;
    }
    putInput(encoder.encode(typed));
    var made = module._page_make();
    if (made === CONTRACT.Made.refused_range) {
      say(message, "Heslo „" + typed + "“ generátor odmítá: jeho číselná hodnota by přesáhla " +
        (CONTRACT.Limit.key_values - 1) + ", " +
        "největší hodnotu, kterou generátor počítá. Zkontrolujte, že je opsané přesně.", "chyba");
      return;
    }
    if (made === CONTRACT.Made.asks_question) {
      say(message, "Heslo XXX generátor nebere: podle něj se teprve ptá na heslo. Zadejte své heslo.", "chyba");
      return;
    }
    if (made !== CONTRACT.Made.made) {
      say(message, "Zadání hesla „" + typed + "“ nelze spočítat (chyba " + made + ").", "chyba");
      return;
    }
    var description = JSON.parse(utf8.decode(output(CONTRACT.Slot.description)));
    current = { typed: typed, keyWord: upperAscii(typed), description: description };
    say(message, "Zadání pro heslo „" + typed + "“ je hotové.", "ok");
    showAssignment();
    startIndex();
    requestAnimationFrame(function () {
      window.zerizoTimes.assignment = performance.now() - started;
    });
  }

  // ---- the assignment ----

  // Units as a person reads them: the A/m*m and A/mm*mm of the programs'
  // files with a square on the screen. The files keep their bytes.
  function shownUnits(text) {
    return text.replace(/\/(mm|m)\*\1(?![\w*])/g, "/$1\u00B2");
  }

  // A text put into `parent` with every number in a span that never
  // breaks inside it (8.164E-0004 stays on one line).
  var NUMBER = /[-+]?\d+(?:\.\d+)?(?:E[-+]?\d+)?/gi;

  function appendWithNumbers(parent, text) {
    var at = 0, found;
    NUMBER.lastIndex = 0;
    while ((found = NUMBER.exec(text)) !== null) {
      if (found.index > at) parent.appendChild(document.createTextNode(text.slice(at, found.index)));
      var span = document.createElement("span");
      span.className = "n";
      span.textContent = found[0];
      parent.appendChild(span);
      at = found.index + found[0].length;
    }
    if (at < text.length) parent.appendChild(document.createTextNode(text.slice(at)));
  }

  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) appendWithNumbers(e, shownUnits(text));
    return e;
  }

  // The text of the variant as text: its lines joined into paragraphs,
  // the list of the given quantities and the numbered list of the results
  // asked for as lists, the dashed rule as a rule. It gives the meaning
  // of each given quantity (by its symbol) and of each result (by its
  // number) with the note under it, for the tables and the form.
  var GIVEN_LINE = /^ {2}(\S+) {2,}(.*?) {2,}\[([^\]]*)\]\s*$/;
  var RESULT_LINE = /^ *(\d+)\. +(.*)$/;
  var CONTINUED_LINE = /^ {10,}\S/;
  var RULE_LINE = /^-{10,}\s*$/;
  var UNIT_AT_END = /\s*\[([^\]]*)\]\s*$/;

  // The reading of the text as it goes: the box, the results of the
  // description, the meanings found so far, and the paragraph, the list
  // and the result item that the next line may go on with.
  function taskReading(box, results) {
    return { box: box, results: results, meanings: { given: {}, results: [] },
             paragraph: null, list: null, item: null };
  }

  function closeAll(r) { r.paragraph = null; r.list = null; r.item = null; }

  // The lines of the head above the first rule, as the one title of the
  // text, line under line.
  function showTitle(box, titles) {
    var title = element("p", "nazev-ulohy");
    titles.forEach(function (t, i) {
      if (i) title.appendChild(document.createElement("br"));
      appendWithNumbers(title, t);
    });
    box.appendChild(title);
  }

  // A quantity of a list: its symbol, a dash and its meaning.
  function quantityItem(symbol, meaning) {
    var li = document.createElement("li");
    li.appendChild(element("strong", "", symbol));
    li.appendChild(document.createTextNode(" – "));
    li.appendChild(element("span", "", meaning));
    return li;
  }

  function appendUnit(li, unit) {
    li.appendChild(document.createTextNode(" "));
    li.appendChild(element("span", "jednotka", "[" + unit + "]"));
  }

  // A text on one line, and the unit in brackets at its end apart (null
  // without one).
  function splitUnit(text) {
    var flat = text.replace(/\s+/g, " ").trim();
    var u = UNIT_AT_END.exec(flat);
    return u ? { text: flat.slice(0, u.index), unit: u[1] } : { text: flat, unit: null };
  }

  // The result item read so far into the list of results and the
  // meanings; a unit of its note counts over one of its text.
  function finishResult(r) {
    var item = r.item;
    if (!item) return;
    var main = splitUnit(item.text);
    var tail = splitUnit(item.note);
    var unit = tail.unit !== null ? tail.unit : main.unit !== null ? main.unit : "";
    var meaning = main.text.slice(item.symbol.length).trim();
    r.meanings.results[item.number - 1] = { symbol: item.symbol, meaning: meaning, note: tail.text };
    var li = quantityItem(item.symbol, meaning);
    li.value = item.number;
    if (unit !== "") appendUnit(li, unit);
    if (tail.text !== "") li.appendChild(element("span", "poznamka", tail.text));
    r.list.appendChild(li);
    r.item = null;
  }

  function addGiven(r, given) {
    if (!r.list || r.list.tagName !== "UL") {
      r.paragraph = null;
      r.list = r.box.appendChild(element("ul", "seznam"));
    }
    r.meanings.given[given[1]] = given[2].trim();
    var li = quantityItem(given[1], given[2].trim());
    appendUnit(li, given[3]);
    r.list.appendChild(li);
  }

  function toggleResultList() {
    var shown = $("hledane-seznam").hidden;
    $("hledane-seznam").hidden = !shown;
    this.setAttribute("aria-expanded", shown ? "true" : "false");
    this.textContent = shown ? "Skrýt seznam hledaných veličin" : "Ukázat seznam hledaných veličin";
  }

  // The results asked for, each with its meaning, unit and note, are the
  // rows of the form: here they stay folded, one tap away. Gives the list.
  function foldedResults(box) {
    var folded = box.appendChild(element("div", "hledane"));
    folded.appendChild(element("p", "", "Každá hledaná veličina je i s významem a jednotkou " +
      "u svého pole v části „3. Výsledky“."));
    var toggle = folded.appendChild(element("button", "", "Ukázat seznam hledaných veličin"));
    toggle.type = "button";
    toggle.id = "hledane-prepinac";
    toggle.setAttribute("aria-controls", "hledane-seznam");
    toggle.setAttribute("aria-expanded", "false");
    var list = folded.appendChild(element("ol", "seznam"));
    list.id = "hledane-seznam";
    list.hidden = true;
    toggle.addEventListener("click", toggleResultList);
    return list;
  }

  // A numbered result begins: its symbol is the label of the result of
  // that number when the text begins with it, else the first word.
  function startResult(r, result) {
    if (!r.list || r.list.tagName !== "OL") {
      r.paragraph = null;
      r.list = foldedResults(r.box);
    }
    var number = Number(result[1]);
    var rest = result[2];
    var known = r.results[number - 1] ? r.results[number - 1].label.trim() : "";
    var symbol = known !== "" && rest.indexOf(known) === 0 ? known : rest.split(/\s+/)[0];
    r.item = { number: number, symbol: symbol, text: rest, note: "" };
  }

  // An indented line under a result: its note from the first "(" on.
  function continueResult(item, line) {
    var more = line.trim();
    if (item.note !== "" || more.charAt(0) === "(") item.note += " " + more;
    else item.text += " " + more;
  }

  function addText(r, line) {
    r.list = null;
    if (!r.paragraph) r.paragraph = r.box.appendChild(document.createElement("p"));
    else r.paragraph.appendChild(document.createTextNode(" "));
    appendWithNumbers(r.paragraph, shownUnits(line.trim()));
    // A line that ends with a colon heads what follows it.
    if (/:\s*$/.test(line)) r.paragraph = null;
  }

  // One line of the text below the head.
  function taskLine(r, line) {
    if (RULE_LINE.test(line) || line.trim() === "") {
      finishResult(r);
      closeAll(r);
      if (line.trim() !== "") r.box.appendChild(document.createElement("hr"));
      return;
    }
    var given = GIVEN_LINE.exec(line);
    var result = RESULT_LINE.exec(line);
    if (r.item && !given && !result && CONTINUED_LINE.test(line)) {
      continueResult(r.item, line);
      return;
    }
    finishResult(r);
    if (given && !result) addGiven(r, given);
    else if (result) startResult(r, result);
    else addText(r, line);
  }

  function showTaskText(lines, results) {
    var box = $("text-ulohy");
    box.textContent = "";
    var r = taskReading(box, results);
    var rule = 0;
    while (rule < lines.length && !RULE_LINE.test(lines[rule])) ++rule;
    // A text without a rule is all head, and shows nothing.
    if (rule === lines.length) return r.meanings;
    showTitle(box, lines.slice(0, rule).map(function (line) { return line.trim(); })
      .filter(function (line) { return line !== ""; }));
    lines.slice(rule + 1).forEach(function (line) { taskLine(r, line); });
    finishResult(r);
    return r.meanings;
  }

  // The meaning of a given quantity of the frame: the one of the symbol
  // that is a word of its label (Frekvence f, Max.hodnota ... Jmax=J0).
  function givenMeaning(label, given) {
    var words = label.split(/[\s=]+/);
    for (var i = words.length - 1; i >= 0; --i)
      if (Object.prototype.hasOwnProperty.call(given, words[i])) return given[words[i]];
    return "";
  }

  function unitText(unit) {
    var trimmed = unit.replace(/^\s+|\s+$/g, "");
    return trimmed === "" ? "–" : shownUnits(trimmed);
  }

  function cell(row, text, className) {
    var td = document.createElement("td");
    td.textContent = text;
    if (className) td.className = className;
    row.appendChild(td);
    return td;
  }

  // The text of the sheet above its frame: the template of the variant,
  // with the questions. Gives the meanings it tells.
  function showSheetText(d) {
    module._page_file(CONTRACT.RunFile.sheet);
    var sheet = latin1(output(CONTRACT.Slot.file));
    var head = sheet.indexOf("\r\nZadani cislo :");
    return showTaskText(crlfLines(head < 0 ? sheet : sheet.slice(0, head + 2)), d.results);
  }

  // A given value as the sheet has it, with its meaning from the text.
  function inputRow(line, given) {
    var row = document.createElement("tr");
    var label = line.label.replace(/\s+$/, "");
    var th = element("th", "", label);
    th.scope = "row";
    var meaning = givenMeaning(label, given);
    if (meaning !== "" && label.toLowerCase().indexOf(meaning.toLowerCase()) < 0)
      th.appendChild(element("span", "vyznam", meaning));
    row.appendChild(th);
    var number = cell(row, "", "cislo");
    number.appendChild(element("span", "n", line.number.replace(/^\s+/, "")));
    cell(row, unitText(line.unit));
    return row;
  }

  function showInputs(d, meanings) {
    $("cislo-zadani").textContent = "Zadání číslo " + d.variant + ".";
    var body = $("vstupy").tBodies[0];
    body.textContent = "";
    d.inputs.forEach(function (line) { body.appendChild(inputRow(line, meanings.given)); });
  }

  // The head of the row of result i: its number and symbol with the
  // meaning from the text, its unit for a screen reader, and its note.
  // Gives the cell and the ids that describe the field.
  function resultHead(line, i, known, unitName) {
    var th = document.createElement("th");
    th.scope = "row";
    var label = document.createElement("label");
    label.htmlFor = "odpoved-" + i;
    label.id = "nazev-" + i;
    label.appendChild(element("strong", "", (i + 1) + ". " + line.label.trim()));
    if (known.meaning !== "") {
      label.appendChild(document.createTextNode(" "));
      label.appendChild(element("span", "vyznam", known.meaning));
    }
    label.appendChild(element("span", "sr", unitName === "–" ? ", bez jednotky" : ", v jednotce " + unitName));
    th.appendChild(label);
    var described = "cteni-" + i;
    if (known.note !== "") {
      var note = element("span", "poznamka", known.note);
      note.id = "poznamka-" + i;
      th.appendChild(note);
      described += " poznamka-" + i;
    }
    return { th: th, described: described };
  }

  // The field of result i of `count`, with what was kept of it.
  function answerInput(i, count, described, saved) {
    var input = document.createElement("input");
    input.type = "text";
    input.id = "odpoved-" + i;
    input.name = "odpoved-" + i;
    // The full keyboard: a phone's decimal pad has no minus and no E
    // (on an iPhone), and in the Czech region its decimal key is a
    // comma, which the checker does not read. The pattern tells what
    // a field takes; the form does not refuse anything by it.
    input.inputMode = "text";
    input.setAttribute("enterkeyhint", i + 1 < count ? "next" : "done");
    input.setAttribute("autocapitalize", "none");
    input.setAttribute("autocorrect", "off");
    input.pattern = "\\s*[+\\-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+\\-]?[0-9]+)?\\s*";
    input.spellcheck = false;
    input.autocomplete = "off";
    input.maxLength = 100;
    input.enterKeyHint = i + 1 < count ? "next" : "done";
    input.setAttribute("aria-describedby", described);
    input.value = typeof saved[i] === "string" ? saved[i] : "";
    return input;
  }

  function touch(i) {
    touched[i] = true;
    showReading(i);
  }

  function listenToAnswer(input, i) {
    input.addEventListener("input", function () {
      touched[i] = true;
      marked[i] = false;
      showReading(i);
      saveAnswers();
    });
    input.addEventListener("blur", function () {
      if (!touched[i]) touch(i);
    });
    // Enter goes on to the next field, from the last one to the button
    // of the check; only the button checks.
    input.addEventListener("keydown", function (event) {
      if (event.key !== "Enter" || event.isComposing) return;
      event.preventDefault();
      // Left by Enter is left: touched, whether or not the browser
      // tells the blur of a window that is not in front.
      if (!touched[i]) touch(i);
      var next = $("odpoved-" + (i + 1)) || $("zkontrolovat");
      next.focus();
    });
  }

  // The row of result i: its head, its field with what the checker reads
  // beside it, and its unit.
  function resultRow(d, i, known, saved) {
    var line = d.results[i];
    var unitName = unitText(line.unit);
    var head = resultHead(line, i, known, unitName);
    var row = document.createElement("tr");
    row.appendChild(head.th);
    var td = document.createElement("td");
    var input = answerInput(i, d.results.length, head.described, saved);
    // What the checker reads, beside the field: not a live region, so
    // that typing is not read out; the one message of a check is.
    var reading = document.createElement("span");
    reading.id = "cteni-" + i;
    reading.className = "cteni";
    listenToAnswer(input, i);
    td.appendChild(input);
    td.appendChild(reading);
    row.appendChild(td);
    cell(row, unitName, "jednotka");
    return row;
  }

  // The results block as a form: one row per result, in the order of
  // the sheet, its label the symbol with its meaning from the text, and
  // the answers kept for the key word in its fields.
  function showForm(d, meanings) {
    var rows = $("pole").tBodies[0];
    rows.textContent = "";
    touched = [];
    marked = [];
    checkedOnce = false;
    var saved = loadAnswers(current.keyWord);
    storedBase = saved.map(function (value, i) { return storedValue(saved, i); });
    d.results.forEach(function (line, i) {
      var known = meanings.results[i] || { symbol: line.label.trim(), meaning: "", note: "" };
      rows.appendChild(resultRow(d, i, known, saved));
      showReading(i);
    });
  }

  function showAssignment() {
    var d = current.description;
    $("zadani-hlavicka").textContent = "Heslo „" + current.typed + "“: zadání číslo " + d.variant +
      ", " + VARIANTS[d.variant] + ".";
    var meanings = showSheetText(d);
    showInputs(d, meanings);
    showForm(d, meanings);
    say($("odpovedi-zprava"), "");
    $("zadani").hidden = false;
    $("odpovedi").hidden = false;
    $("nahrat").hidden = false;
    $("vysledek").hidden = true;
    lastProtocol = null;
  }

  function answers() {
    var values = [];
    var list = $("pole").querySelectorAll("input");
    for (var i = 0; i < list.length; ++i) values.push(list[i].value);
    return values;
  }

  // The characters that a person means as part of a number and the
  // checker does not read as such, with the fix.
  var NUMBER_LOOKALIKES = [
    [/,/, "čárka: checker čte jen číslo před ní, pište tečku"],
    [/[\u2212\u2013\u2014\u2012\u2010\u2011\uFE63\uFF0D]/,
     "znak „−“ není minus, který checker čte: checker čte jen spojovník „-“ z klávesnice, pište -"],
    [/[\u00D7\u00B7\u22C5]/, "násobení: checker čte exponent jen jako E, pište např. 1.5E-3"],
    [/[\u00A0\u202F\u2009\u2007 ](?=\S)/, "mezera uvnitř čísla: checker za ní nic nečte, pište číslo bez mezer"]
  ];

  // Beside each field, the value as the checker reads it from the line.
  function showReading(i) {
    var input = $("odpoved-" + i);
    var reading = $("cteni-" + i);
    putInput(encoder.encode(input.value.replace(/[\r\n]/g, "")));
    var whole = module._page_read_answer(i);
    var value = utf8.decode(output(CONTRACT.Slot.answer_value));
    if (whole === CONTRACT.Reading.empty && !touched[i] && !checkedOnce) {
      reading.textContent = "";
      reading.className = "cteni";
      input.removeAttribute("aria-invalid");
      return;
    }
    if (whole === CONTRACT.Reading.empty) {
      reading.textContent = "prázdné pole, čte se " + value;
      reading.className = "cteni varovani";
    } else if (whole === CONTRACT.Reading.whole) {
      reading.textContent = "čte se " + value;
      reading.className = "cteni";
    } else {
      var typed = input.value.replace(/^\s+|\s+$/g, "");
      var fix = " (za číslem je znak, který do něj nepatří)";
      for (var k = 0; k < NUMBER_LOOKALIKES.length; ++k) {
        if (NUMBER_LOOKALIKES[k][0].test(typed)) {
          fix = " (" + NUMBER_LOOKALIKES[k][1] + ")";
          break;
        }
      }
      reading.textContent = "čte se jen " + value + fix;
      reading.className = "cteni varovani";
    }
    if (marked[i]) reading.textContent += " – v protokolu označeno █";
    if (whole !== CONTRACT.Reading.whole || marked[i]) input.setAttribute("aria-invalid", "true");
    else input.removeAttribute("aria-invalid");
  }

  // The fields that the checker does not read whole (or that are empty).
  function refusedFields() {
    var refused = [];
    $("pole").querySelectorAll("input").forEach(function (input, i) {
      putInput(encoder.encode(input.value.replace(/[\r\n]/g, "")));
      if (module._page_read_answer(i) !== CONTRACT.Reading.whole) refused.push(i + 1);
    });
    return refused;
  }

  // The numbers of the results whose lines the protocol marks: the lines
  // of its results block (between the lines of plus signs) in the order
  // of the fields.
  function markedResults(lines) {
    var numbers = [];
    var start = -1;
    for (var i = 0; i < lines.length; ++i) {
      if (lines[i].indexOf("+++++++++++++") >= 0) {
        if (start < 0) { start = i; continue; }
        break;
      }
      if (start >= 0 && lines[i].charAt(0) === "\u2588") numbers.push(i - start);
    }
    return numbers;
  }

  function numbersText(numbers) {
    return "č. " + numbers.join(", ");
  }

  function filledSheet() {
    var typed = answers().map(function (a) { return a.replace(/[\r\n]/g, ""); }).join("\n");
    putInput(encoder.encode(typed));
    module._page_fill();
    return output(CONTRACT.Slot.filled_sheet);
  }

  // ---- the check ----

  function showProtocol(bytes, feedback, source, facts) {
    lastProtocol = bytes;
    var pre = $("protokol");
    pre.textContent = "";
    var marked = 0;
    var lines = crlfLines(latin1(bytes));
    lines.forEach(function (line) {
      var span = document.createElement("span");
      appendWithNumbers(span, line + "\n");
      if (line.charAt(0) === "\u2588") {
        span.className = "oznaceno";
        ++marked;
      }
      pre.appendChild(span);
    });
    var judged = current.description.results.length;
    $("vysledek-souhrn").textContent = source + ": " + (facts.judged === 0
      ? "checker neposoudil žádný řádek" + (facts.encoding ? " (soubor v kódování " + facts.encoding +
          " nepřečte)" : "") + "; protokol má jen hlavičku řešení."
      : marked === 0
      ? "žádný řádek není označen, všechny výsledky jsou v toleranci 5 %."
      : "označených řádků (█): " + marked + " (výsledků v zadání: " + judged + ").");
    $("rozbor").textContent = "";
    appendWithNumbers($("rozbor"), feedback);
    $("vysledek").hidden = false;
  }

  function runCheck(bytes) {
    putInput(bytes);
    var status = module._page_check();
    var facts = output(CONTRACT.Slot.check_facts);
    return { status: status, protocol: output(CONTRACT.Slot.protocol),
             feedback: utf8.decode(output(CONTRACT.Slot.feedback)), other: output(CONTRACT.Slot.other_sheet),
             facts: facts.length ? JSON.parse(utf8.decode(facts)) : { judged: 0, encoding: null } };
  }

  function resultCount() { return current.description.results.length; }

  function checkForm(event) {
    if (event) event.preventDefault();
    if (!current) return;
    var started = performance.now();
    saveAnswers();
    var result = runCheck(filledSheet());
    if (result.status !== CONTRACT.Checked.checked) {
      say($("odpovedi-zprava"), "Kontrola se nepodařila.", "chyba");
      return;
    }
    showProtocol(result.protocol, result.feedback, "Odpovědi z formuláře", result.facts);
    checkedOnce = true;
    var count = resultCount();
    var numbers = markedResults(crlfLines(latin1(result.protocol)));
    marked = [];
    numbers.forEach(function (n) { marked[n - 1] = true; });
    var refused = refusedFields();
    for (var i = 0; i < count; ++i) showReading(i);
    // One message for the whole check, read out once.
    var text = "Zkontrolováno: " + (numbers.length === 0
      ? "žádný řádek není označen."
      : "označeno výsledků " + numbers.length + " z " + count + " (" + numbersText(numbers) + ").");
    if (refused.length)
      text += " Pole prázdná nebo taková, která opravný program nepřečte celá: " + numbersText(refused) + ".";
    say($("odpovedi-zprava"), text + " Protokol je níže.", numbers.length || refused.length ? "chyba" : "ok");
    $("vysledek").scrollIntoView({ block: "start" });
    requestAnimationFrame(function () {
      window.zerizoTimes.check = performance.now() - started;
    });
  }

  function fileKind(bytes) {
    if (bytes.length >= 4 && bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4E && bytes[3] === 0x47)
      return " Je to obrázek PNG.";
    if (bytes.length >= 2 && bytes[0] === 0x50 && bytes[1] === 0x4B)
      return " Je to archiv ZIP (tak vypadá i dokument .docx nebo .odt); list uložte jako prostý text.";
    if (bytes.length >= 4 && bytes[0] === 0x25 && bytes[1] === 0x50 && bytes[2] === 0x44 && bytes[3] === 0x46)
      return " Je to dokument PDF.";
    return "";
  }

  // What the page says of a sheet of another assignment: whether some key
  // word gives its inputs, and which of them differ, from the student's
  // own assignment or, when no key word gives them, from the assignment
  // that has the others (an input changed on the sheet).
  function otherSheetText(name, other) {
    var differ = other.differ.map(function (d) {
      return "vstup " + d.label + " neodpovídá " + (other.own ? "vašemu zadání" : "tomu zadání") +
        " (na listu " + d.sheet + ", v zadání " + d.there + ")";
    }).join("; ");
    var variant = other.variant && other.variant !== current.description.variant
      ? " List má variantu " + other.variant + ", vaše zadání variantu " + current.description.variant + "."
      : "";
    if (other.exact)
      return "List „" + name + "“ nepatří k heslu „" + current.typed + "“, ale k jinému heslu: " +
        (differ || "vstupní hodnoty neodpovídají vašemu zadání") + "." + variant +
        " Zkontrolujte, že jste zadali své heslo a vybrali svůj list.";
    if (other.matched >= 3 && differ)
      return "List „" + name + "“ nedává žádné heslo: " + differ + "; ostatní vstupní hodnoty " +
        (other.own ? "jsou z vašeho zadání" : "jsou z jiného zadání, ne z vašeho") +
        ". Vstupní hodnoty listu se nemění: stáhněte si list znovu a výsledky do něj opište.";
    return "List „" + name + "“ nepatří k heslu „" + current.typed + "“ a jeho vstupní hodnoty nedává " +
      "žádné heslo (byly změněny): " + other.inputs.join("; ") + "." + variant +
      " Zkontrolujte, že jste vybrali svůj list.";
  }

  // The search for whose sheet a file is looks at the five inputs of
  // every key-word value. The module keeps those it has drawn, and draws
  // them in steps of a few milliseconds, each in a task of its own, while
  // the page waits for the student after his first assignment, so that
  // the page never stops answering. A file that comes earlier is judged at
  // once: the search draws what it still needs of its variant itself.
  var INDEX_STEP = 1024;
  var indexRunning = false;

  function indexStep() {
    var started = performance.now();
    var drawn = module._page_index_inputs(INDEX_STEP);
    var took = performance.now() - started;
    window.zerizoTimes.indexStep = Math.max(window.zerizoTimes.indexStep || 0, took);
    window.zerizoTimes.indexBusy = (window.zerizoTimes.indexBusy || 0) + took;
    if (drawn >= CONTRACT.Limit.key_values) {
      indexRunning = false;
      window.zerizoTimes.indexReady = true;
      return;
    }
    setTimeout(indexStep, 0);
  }

  function startIndex() {
    if (indexRunning || window.zerizoTimes.indexReady) return;
    indexRunning = true;
    setTimeout(indexStep, 0);
  }

  function checkFile(file) {
    var message = $("soubor-zprava");
    if (!current) {
      say(message, "Nejdřív zadejte své heslo: list se kontroluje proti jeho zadání.", "chyba");
      return;
    }
    if (file.size > 4 * 1024 * 1024) {
      say(message, "Soubor „" + file.name + "“ je na list zadání příliš velký.", "chyba");
      return;
    }
    var reader = new FileReader();
    reader.onerror = function () {
      say(message, "Soubor „" + file.name + "“ nelze přečíst.", "chyba");
    };
    var chosen = performance.now();
    reader.onload = function () {
      judgeFile(file, new Uint8Array(reader.result));
      requestAnimationFrame(function () {
        window.zerizoTimes.fileShown = performance.now() - chosen;
      });
    };
    reader.readAsArrayBuffer(file);
  }

  function judgeFile(file, bytes) {
    var message = $("soubor-zprava");
    var started = performance.now();
    var result = runCheck(bytes);
    window.zerizoTimes.fileCheck = performance.now() - started;
    if (result.status === CONTRACT.Checked.empty_file) {
      say(message, "Soubor „" + file.name + "“ je prázdný.", "chyba");
    } else if (result.status === CONTRACT.Checked.no_sheet) {
      say(message, "Soubor „" + file.name + "“ není list zadání zerizo_s.txt: chybí v něm vstupní " +
        "hodnoty a blok výsledků." + fileKind(bytes), "chyba");
    } else if (result.status === CONTRACT.Checked.other_assignment) {
      say(message, otherSheetText(file.name, JSON.parse(utf8.decode(result.other))), "chyba");
    } else if (result.status === CONTRACT.Checked.checked && result.facts.encoding) {
      say(message, "List „" + file.name + "“ je uložen v kódování " + result.facts.encoding +
        ". Program checker takový soubor nepřečte: neposoudí v něm nic a do protokolu napíše jen " +
        "hlavičku řešení (protokol níže je právě ten jeho). Uložte list jako prostý text " +
        "(v Poznámkovém bloku „Uložit jako“, kódování ANSI nebo UTF-8) a vyberte ho znovu.", "chyba");
      showProtocol(result.protocol, result.feedback, "Soubor " + file.name, result.facts);
    } else if (result.status === CONTRACT.Checked.checked) {
      say(message, "List „" + file.name + "“ je zkontrolován; protokol je níže.", "ok");
      showProtocol(result.protocol, result.feedback, "Soubor " + file.name, result.facts);
    } else {
      say(message, "Nejdřív zadejte své heslo.", "chyba");
    }
  }

  // ---- "Vymazat": everything the page kept, after a question ----

  function askToClear() {
    var count = storedNames().length;
    if (count === 0) {
      $("vymazat-potvrzeni").hidden = true;
      say($("vymazat-zprava"), "V tomto prohlížeči stránka nemá nic uloženého.", "ok");
      return;
    }
    say($("vymazat-zprava"), "");
    $("vymazat-otazka").textContent = "Opravdu vymazat vše, co si tato stránka v tomto prohlížeči " +
      "uložila (uložených záznamů: " + count + ", odpovědi ke všem heslům)? Vrátit to nelze.";
    $("vymazat-potvrzeni").hidden = false;
    $("vymazat-ne").focus();
  }

  function clearStored() {
    $("vymazat-potvrzeni").hidden = true;
    var store = storage();
    var left = 0;
    storedNames().forEach(function (name) {
      try { store.removeItem(name); } catch (e) { ++left; }
    });
    storedBase = [];
    if (current) {
      touched = [];
      marked = [];
      checkedOnce = false;
      var list = $("pole").querySelectorAll("input");
      for (var i = 0; i < list.length; ++i) {
        list[i].value = "";
        showReading(i);
      }
    }
    if (left || storedNames().length)
      say($("vymazat-zprava"), "Prohlížeč nedovolil vše vymazat.", "chyba");
    else
      say($("vymazat-zprava"), "Vymazáno: stránka v tomto prohlížeči nemá nic uloženého.", "ok");
    $("vymazat").focus();
  }

  function keepStored() {
    $("vymazat-potvrzeni").hidden = true;
    say($("vymazat-zprava"), "Nic se nevymazalo.", "ok");
    $("vymazat").focus();
  }

  function wire() {
    window.addEventListener("storage", otherTabStored);
    $("heslo-formular").addEventListener("submit", makeAssignment);
    $("odpovedi-formular").addEventListener("submit", checkForm);
    Array.prototype.forEach.call(document.querySelectorAll(".stahnout"), function (button) {
      button.addEventListener("click", function () {
        if (!current) return;
        var name = button.getAttribute("data-soubor");
        module._page_file(RUN_FILES[name]);
        download(name, output(CONTRACT.Slot.file));
      });
    });
    $("stahnout-list").addEventListener("click", function () {
      if (!current) return;
      saveAnswers();
      download(FILLED_NAME, filledSheet());
    });
    $("stahnout-protokol").addEventListener("click", function () {
      if (lastProtocol) download("zerizo_p.txt", lastProtocol);
    });
    $("vymazat").addEventListener("click", askToClear);
    $("vymazat-ano").addEventListener("click", clearStored);
    $("vymazat-ne").addEventListener("click", keepStored);
    $("soubor").addEventListener("change", function () {
      var input = $("soubor");
      if (input.files && input.files.length) checkFile(input.files[0]);
      input.value = "";
    });
    var zone = $("pretazeni");
    ["dragenter", "dragover"].forEach(function (name) {
      document.addEventListener(name, function (event) {
        event.preventDefault();
        zone.classList.add("nad");
      });
    });
    ["dragleave", "drop"].forEach(function (name) {
      document.addEventListener(name, function (event) {
        event.preventDefault();
        zone.classList.remove("nad");
      });
    });
    document.addEventListener("drop", function (event) {
      var files = event.dataTransfer && event.dataTransfer.files;
      if (files && files.length) checkFile(files[0]);
    });
  }

  // ---- the start: the module, or why there is none ----

  // Why the page cannot run in this browser, once that is known: then the
  // one message of the page, beside the key word, said again by every
  // attempt to make an assignment instead of "still getting ready".
  var failure = null;

  function failureText(error) {
    var start = "Stránka v tomto prohlížeči nemůže běžet: ";
    var what = " WebAssembly, ve kterém jsou generátor i opravný program stránky";
    var advice = " Otevřete stránku v jiném prohlížeči (v aktuálním Firefoxu, Chromu, Edgi " +
      "nebo Safari); totéž zadání dají i programy generator a checker.";
    if (typeof WebAssembly !== "object")
      return start + "prohlížeč nemá zapnuté" + what + ". Nejspíš je vypnulo nastavení " +
        "zabezpečení (například režim blokování v Safari nebo zvýšené zabezpečení v Edgi) nebo " +
        "správce počítače." + advice;
    // A refusal by the page's policy, in words: a browser that does not
    // know 'wasm-unsafe-eval' quotes the whole policy, hashes and all.
    // Else the browser's own words, without the frame of the module's
    // abort, cut short.
    var words = String(error && error.message || error)
      .replace(/^Aborted\(|\)?\. Build with -s ASSERTIONS=1 for more info\.$/g, "");
    var why = /Content.Security|CSP|unsafe-eval/i.test(words)
      ? "nedovolí mu to pravidla zabezpečení stránky: ta WebAssembly povolují zdrojem " +
        "'wasm-unsafe-eval', který starší prohlížeče neznají"
      : "hlášení prohlížeče: " + (words.length > 160 ? words.slice(0, 160) + "…" : words);
    return start + "prohlížeč odmítl spustit" + what + " (" + why + "). " +
      "Bývá to starší prohlížeč nebo jeho nastavení zabezpečení." + advice;
  }

  function cannotStart(error) {
    failure = failureText(error);
    $("nacitani").hidden = true;
    say($("heslo-zprava"), failure, "chyba");
    document.body.setAttribute("data-ready", "failed");
  }

  // The module is compiled from its bytes at once; the factory gives it
  // or a promise of it. Without WebAssembly it is not even tried.
  function start() {
    var made;
    try {
      if (typeof WebAssembly !== "object") throw new Error("WebAssembly");
      made = ZerizoModule();
    } catch (e) {
      made = Promise.reject(e);
    }
    var ready = made && typeof made.then === "function" ? made
      : made && made.ready ? made.ready : Promise.resolve(made);
    ready.then(function (instance) {
      module = instance;
      $("nacitani").hidden = true;
      window.zerizoTimes.ready = performance.now();
      document.body.setAttribute("data-ready", "1");
    }, cannotStart);
  }

  wire();
  forgetOldKeyWord();
  start();
})();
