// The student's side of the assignment: the key word gives the assignment
// of the native generator, the form fills its sheet, "Zkontrolovat" runs
// the native checker's judgement and the course's diagnosis. Every byte of
// a file comes from the WebAssembly module (page_api.cpp); this script
// only moves bytes and shows them. Nothing leaves the browser.
(function () {
  "use strict";

  var MAX_KEY_BYTES = 255;
  var STORE_PREFIX = "zerizo.odpovedi.";
  var STORE_KEY_WORD = "zerizo.heslo";
  var FILE_NAMES = ["zerizo_s.txt", "zerizo_z.txt", "zerizo_st.txt",
                    "zerizo_u.dat", "zerizo_v.dat", "zerizo_uc.dat"];
  var VARIANTS = {
    1: "varianta 1: dán celkový proud vodičem I",
    2: "varianta 2: dána největší proudová hustota Jmax",
    3: "varianta 3: dána nejmenší proudová hustota Jmin"
  };

  var module = null;
  var current = null;        // {keyWord, description}
  var lastProtocol = null;   // Uint8Array of the last protocol shown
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

  // ---- storage of the answers, per key word ----

  function storage() {
    try { return window.localStorage; } catch (e) { return null; }
  }

  function loadAnswers(keyWord) {
    var store = storage();
    if (!store) return [];
    try {
      var answers = JSON.parse(store.getItem(STORE_PREFIX + keyWord) || "[]");
      return Array.isArray(answers) ? answers : [];
    } catch (e) {
      return [];
    }
  }

  function saveAnswers() {
    var store = storage();
    if (!store || !current) return;
    try {
      store.setItem(STORE_PREFIX + current.keyWord, JSON.stringify(answers()));
      store.setItem(STORE_KEY_WORD, current.typed);
    } catch (e) { /* a full or forbidden storage keeps the form as it is */ }
  }

  // ---- the key word ----

  // The key word as the generator takes it from a Linux command line: the
  // bytes of its UTF-8, a to z in upper case. A refusal is a Czech text.
  function keyWordProblem(typed) {
    if (typed === "")
      return "Zadejte heslo.";
    for (var i = 0; i < typed.length; ) {
      var code = typed.codePointAt(i);
      var ch = String.fromCodePoint(code);
      if (code <= 32 || code === 127)
        return "Heslo nesmí obsahovat mezery ani jiné neviditelné znaky: generátor by z příkazového řádku vzal jen část před nimi.";
      var letter = (code > 32 && code < 127) || (code >= 0xA0 && code <= 0x17F);
      if (!letter)
        return "Heslo smí obsahovat písmena (i česká), číslice a běžné znaky klávesnice; znak „" + ch + "“ mezi ně nepatří.";
      i += ch.length;
    }
    var bytes = encoder.encode(typed).length;
    if (bytes > MAX_KEY_BYTES)
      return "Heslo je příliš dlouhé (" + bytes + " bajtů v UTF-8); generátor bere nejvýše " +
        MAX_KEY_BYTES + ". Zadejte heslo, které jste dostali.";
    return null;
  }

  function upperAscii(text) {
    return text.replace(/[a-z]/g, function (c) { return c.toUpperCase(); });
  }

  // When the page got ready and how long the last key word took to its
  // assignment on the screen, in milliseconds, for the benchmark.
  window.zerizoTimes = { ready: null, assignment: null };

  function makeAssignment(event) {
    if (event) event.preventDefault();
    var started = performance.now();
    var message = $("heslo-zprava");
    if (!module) {
      say(message, "Stránka se ještě připravuje, zkuste to za okamžik.", "chyba");
      return;
    }
    var typed = $("heslo").value.replace(/^\s+|\s+$/g, "");
    var problem = keyWordProblem(typed);
    if (problem) {
      say(message, problem, "chyba");
      return;
    }
    putInput(encoder.encode(typed));
    var made = module._page_make();
    if (made === -1) {
      say(message, "Heslo „" + typed + "“ generátor odmítá: jeho číselná hodnota by přesáhla 32767, " +
        "největší hodnotu, kterou generátor počítá. Zkontrolujte, že je opsané přesně.", "chyba");
      return;
    }
    if (made === -2) {
      say(message, "Heslo XXX generátor nebere: podle něj se teprve ptá na heslo. Zadejte své heslo.", "chyba");
      return;
    }
    if (made !== 0) {
      say(message, "Zadání hesla „" + typed + "“ nelze spočítat (chyba " + made + ").", "chyba");
      return;
    }
    var description = JSON.parse(utf8.decode(output(0)));
    current = { typed: typed, keyWord: upperAscii(typed), description: description };
    say(message, "Zadání pro heslo „" + typed + "“ je hotové.", "ok");
    showAssignment();
    requestAnimationFrame(function () {
      window.zerizoTimes.assignment = performance.now() - started;
    });
    var store = storage();
    if (store) {
      try { store.setItem(STORE_KEY_WORD, typed); } catch (e) { /* kept in the form */ }
    }
  }

  // ---- the assignment ----

  function unitText(unit) {
    var trimmed = unit.replace(/^\s+|\s+$/g, "");
    return trimmed === "" ? "–" : trimmed;
  }

  function cell(row, text, className) {
    var td = document.createElement("td");
    td.textContent = text;
    if (className) td.className = className;
    row.appendChild(td);
    return td;
  }

  function showAssignment() {
    var d = current.description;
    $("zadani-hlavicka").textContent = "Heslo „" + current.typed + "“: zadání číslo " + d.variant +
      ", " + VARIANTS[d.variant] + ".";
    var body = $("vstupy").tBodies[0];
    body.textContent = "";
    d.inputs.forEach(function (line) {
      var row = document.createElement("tr");
      cell(row, line.label.replace(/\s+$/, ""));
      cell(row, line.number.replace(/^\s+/, ""), "cislo");
      cell(row, unitText(line.unit));
      body.appendChild(row);
    });

    // The text of the sheet above its frame: the template of the variant,
    // with the questions.
    module._page_file(0);
    var sheet = latin1(output(0));
    var head = sheet.indexOf("\r\nZadani cislo :");
    $("text-ulohy").textContent = crlfLines(head < 0 ? sheet : sheet.slice(0, head + 2))
      .join("\n").replace(/\s+$/, "");

    var list = $("pole");
    list.textContent = "";
    var saved = loadAnswers(current.keyWord);
    d.results.forEach(function (line, i) {
      var item = document.createElement("li");
      var label = document.createElement("label");
      label.htmlFor = "odpoved-" + i;
      label.appendChild(document.createTextNode((i + 1) + ". " + line.label + " "));
      var unit = document.createElement("span");
      unit.className = "jednotka";
      unit.textContent = "[" + unitText(line.unit) + "]";
      label.appendChild(unit);
      var input = document.createElement("input");
      input.type = "text";
      input.id = "odpoved-" + i;
      input.name = "odpoved-" + i;
      input.inputMode = "decimal";
      input.spellcheck = false;
      input.autocomplete = "off";
      input.maxLength = 100;
      input.setAttribute("aria-describedby", "cteni-" + i);
      input.value = typeof saved[i] === "string" ? saved[i] : "";
      var reading = document.createElement("output");
      reading.id = "cteni-" + i;
      reading.className = "cteni";
      reading.htmlFor = input.id;
      input.addEventListener("input", function () {
        showReading(i);
        saveAnswers();
      });
      item.appendChild(label);
      item.appendChild(input);
      item.appendChild(reading);
      list.appendChild(item);
      showReading(i);
    });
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

  // Beside each field, the value as the checker reads it from the line.
  function showReading(i) {
    var input = $("odpoved-" + i);
    var reading = $("cteni-" + i);
    putInput(encoder.encode(input.value.replace(/[\r\n]/g, "")));
    var whole = module._page_read_answer(i);
    var value = utf8.decode(output(0));
    if (whole === 2) {
      reading.textContent = "prázdné pole, čte se " + value;
      reading.className = "cteni varovani";
    } else if (whole === 1) {
      reading.textContent = "čte se " + value;
      reading.className = "cteni";
    } else {
      var comma = input.value.indexOf(",") >= 0;
      reading.textContent = "čte se jen " + value + (comma ? " (čárka číslo ukončí, pište tečku)" :
        " (za číslem je znak, který do něj nepatří)");
      reading.className = "cteni varovani";
    }
  }

  function filledSheet() {
    var typed = answers().map(function (a) { return a.replace(/[\r\n]/g, ""); }).join("\n");
    putInput(encoder.encode(typed));
    module._page_fill();
    return output(0);
  }

  // ---- the check ----

  function showProtocol(bytes, feedback, source) {
    lastProtocol = bytes;
    var pre = $("protokol");
    pre.textContent = "";
    var marked = 0;
    var lines = crlfLines(latin1(bytes));
    lines.forEach(function (line) {
      var span = document.createElement("span");
      span.textContent = line + "\n";
      if (line.charAt(0) === "\u2588") {
        span.className = "oznaceno";
        ++marked;
      }
      pre.appendChild(span);
    });
    var judged = current.description.results.length;
    $("vysledek-souhrn").textContent = source + ": " + (marked === 0
      ? "žádný řádek není označen, všechny výsledky jsou v toleranci 5 %."
      : "označených řádků (█): " + marked + " (výsledků v zadání: " + judged + ").");
    $("rozbor").textContent = feedback;
    $("vysledek").hidden = false;
  }

  function runCheck(bytes) {
    putInput(bytes);
    var status = module._page_check();
    return { status: status, protocol: output(0), feedback: utf8.decode(output(1)), other: output(2) };
  }

  function checkForm(event) {
    if (event) event.preventDefault();
    if (!current) return;
    saveAnswers();
    var result = runCheck(filledSheet());
    if (result.status !== 0) {
      say($("odpovedi-zprava"), "Kontrola se nepodařila.", "chyba");
      return;
    }
    say($("odpovedi-zprava"), "Zkontrolováno; protokol je níže.", "ok");
    showProtocol(result.protocol, result.feedback, "Odpovědi z formuláře");
    $("vysledek").scrollIntoView({ block: "start" });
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
    reader.onload = function () {
      var bytes = new Uint8Array(reader.result);
      var result = runCheck(bytes);
      if (result.status === 1) {
        say(message, "Soubor „" + file.name + "“ je prázdný.", "chyba");
      } else if (result.status === 2) {
        say(message, "Soubor „" + file.name + "“ není list zadání zerizo_s.txt: chybí v něm vstupní " +
          "hodnoty a blok výsledků." + fileKind(bytes), "chyba");
      } else if (result.status === 3) {
        var other = JSON.parse(utf8.decode(result.other));
        var whose = other.value >= 0
          ? "zadání s číselnou hodnotou hesla " + other.value + ", varianta " + other.variant
          : "zadání, které generátor nedává (vstupní hodnoty byly změněny)";
        say(message, "List „" + file.name + "“ nepatří k heslu „" + current.typed + "“ (hodnota " +
          current.description.value + "), ale k jinému: " + whose + "; jeho vstupní hodnoty: " +
          other.inputs.join("; ") + ". Zkontrolujte, že jste zadali své heslo a vybrali svůj list.",
          "chyba");
      } else if (result.status === 0) {
        say(message, "List „" + file.name + "“ je zkontrolován; protokol je níže.", "ok");
        showProtocol(result.protocol, result.feedback, "Soubor " + file.name);
      } else {
        say(message, "Nejdřív zadejte své heslo.", "chyba");
      }
    };
    reader.readAsArrayBuffer(file);
  }

  function clearAnswers() {
    if (!current) return;
    var list = $("pole").querySelectorAll("input");
    for (var i = 0; i < list.length; ++i) {
      list[i].value = "";
      showReading(i);
    }
    var store = storage();
    if (store) {
      try { store.removeItem(STORE_PREFIX + current.keyWord); } catch (e) { /* nothing kept */ }
    }
    say($("odpovedi-zprava"), "Odpovědi jsou vymazány, i z paměti prohlížeče.", "ok");
  }

  function wire() {
    $("heslo-formular").addEventListener("submit", makeAssignment);
    $("odpovedi-formular").addEventListener("submit", checkForm);
    Array.prototype.forEach.call(document.querySelectorAll(".stahnout"), function (button) {
      button.addEventListener("click", function () {
        if (!current) return;
        var which = Number(button.getAttribute("data-soubor"));
        module._page_file(which);
        download(FILE_NAMES[which], output(0));
      });
    });
    $("stahnout-list").addEventListener("click", function () {
      if (!current) return;
      saveAnswers();
      download("zerizo_s.txt", filledSheet());
    });
    $("stahnout-protokol").addEventListener("click", function () {
      if (lastProtocol) download("zerizo_p.txt", lastProtocol);
    });
    $("vymazat").addEventListener("click", clearAnswers);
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

  wire();
  // The module is compiled from its bytes at once; the factory gives it
  // or a promise of it.
  var made;
  try {
    made = ZerizoModule();
  } catch (e) {
    made = Promise.reject(e);
  }
  var ready = made && typeof made.then === "function" ? made
    : made && made.ready ? made.ready : Promise.resolve(made);
  ready.then(function (instance) {
    module = instance;
    $("nacitani").hidden = true;
    var store = storage();
    var last = store ? store.getItem(STORE_KEY_WORD) : null;
    if (last && $("heslo").value === "") {
      $("heslo").value = last;
      makeAssignment(null);
    }
    window.zerizoTimes.ready = performance.now();
    document.body.setAttribute("data-ready", "1");
  }, function () {
    say($("nacitani"), "Stránku nelze spustit: prohlížeč neumí WebAssembly.", "chyba");
  });
})();
