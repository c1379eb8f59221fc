/*
 * Puts a failure into Czech words for a person. stop_explanation tells the program from the
 * segment of the stop's place and words the places that concern no file itself; for the rest it
 * joins file_phrase, operation and the cause. The cause comes from stop_cause, where the stop's
 * code decides first and the detail of the system error refines it. error_cause starts from an
 * error number alone: it derives the code and then shares the same words.
 */
#include "common/stop_message.h"

#include <span>
#include <string_view>

#include "common/file_facts.h"
#include "common/io_error_code.h"

namespace zerizo {

namespace {

// A file as a person knows it: what it is (in the accusative, as the
// sentence needs it) and which prefix it stands behind; 0 for the
// checker's inputs, which are always read from the current directory.
struct FileRole {
    std::string_view name;
    std::string_view what;
    int prefix;
};

// file_phrase takes the first row whose name ends the path, so a name that is itself the end of
// another one has to stand behind it.
constexpr FileRole generator_files[] = {
    {file_name::templates[0], "šablonu", 2},       {file_name::templates[1], "šablonu", 2},
    {file_name::templates[2], "šablonu", 2},       {file_name::sheet, "zadání", 2},
    {file_name::sheet_log, "sbírku zadání", 3},    {file_name::sheet_copy, "kopii zadání", 4},
    {file_name::solution, "řešení", 2},            {file_name::solution_log, "sbírku řešení", 3},
    {file_name::solution_copy, "kopii řešení", 4},
};

constexpr FileRole checker_files[] = {
    {file_name::solution, "řešení", 0},
    {file_name::sheet, "vyplněné zadání", 0},
    {file_name::protocol, "protokol", 4},
};

// What was done to the file at a place, as the end of "... nelze ...".
std::string_view operation(Place place)
{
    if (place == place::template_open || place == place::reference_open ||
        place == place::answer_open)
        return "otevřít ke čtení";
    if (place == place::template_read || place == place::reference_read ||
        place == place::answer_read)
        return "číst";
    if (place == place::report_open || place == place::data_open ||
        place == place::protocol_open)
        return "otevřít k zápisu";
    if (place == place::report_write || place == place::data_write ||
        place == place::protocol_write)
        return "zapsat";
    // A place not tested above counts as closing, so a new place for opening, reading or writing
    // needs its own test there, or the line names the wrong operation.
    return "zavřít";
}

std::string quoted(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// The file of the stop, and where it lies: "šablonu zerizo_1.txt ve
// složce „work/“ (předpona 2)".
std::string file_phrase(const Stop& stop)
{
    const bool of_checker = stop.place.segment == place::reference_open.segment;
    // The arrays have nine and three rows and so differ in type; as spans, both arms of the
    // conditional have the same one.
    const std::span<const FileRole> roles =
        of_checker ? std::span<const FileRole>(checker_files) : std::span<const FileRole>(generator_files);
    for (const FileRole& role : roles) {
        if (!stop.path.ends_with(role.name))
            continue;
        // The prefix is what the path has in front of the name: "work/zerizo_1.txt" gives "work/",
        // and a bare file name gives the empty text.
        const std::string prefix = stop.path.substr(0, stop.path.size() - role.name.size());
        const std::string number = std::to_string(role.prefix);
        std::string phrase(role.what);
        phrase += ' ';
        phrase += role.name;
        if (role.prefix == 0) {
            phrase += " v aktuální složce";
        } else if (prefix.empty()) {
            phrase += " v aktuální složce (předpona ";
            phrase += number;
            phrase += " je prázdná)";
        } else if (prefix.back() == '/') {
            phrase += " ve složce ";
            phrase += quoted(prefix);
            phrase += " (předpona ";
            phrase += number;
            phrase += ')';
        } else {
            // Without a slash at its end the prefix runs into the file name: "work" makes the file
            // "workzerizo_1.txt", not a file in a folder "work". The whole path is quoted to show
            // this.
            phrase += " jako soubor ";
            phrase += quoted(stop.path);
            phrase += " (předpona ";
            phrase += number;
            phrase += ' ';
            phrase += quoted(prefix);
            phrase += " nekončí lomítkem)";
        }
        return phrase;
    }
    // No row fits, so the path stands alone, as empty quotes when the stop has none.
    return "soubor " + quoted(stop.path);
}

}  // namespace

std::string stop_cause(int code, int error)
{
    const ErrorDetail detail = io_error_detail(error);
    switch (code) {
    case code::file_not_found:
        return "soubor neexistuje";
    case code::path_not_found:
        return detail == ErrorDetail::not_a_folder ? "část cesty není složka" : "složka neexistuje";
    case code::too_many_open_files:
        return "je otevřeno příliš mnoho souborů";
    case code::access_denied:
        if (detail == ErrorDetail::folder_in_place)
            return "na místě souboru je složka";
        return "přístup odepřen (chybí oprávnění, nebo to není obyčejný soubor)";
    case code::disk_full:
        if (detail == ErrorDetail::quota)
            return "je vyčerpaná disková kvóta";
        if (detail == ErrorDetail::too_large)
            return "soubor by byl příliš velký";
        if (detail == ErrorDetail::short_write)
            return "disk přijal méně bajtů, než se zapisovalo (plný disk)";
        return "disk je plný";
    case code::write_protected:
        return "souborový systém je jen pro čtení";
    case code::division_by_zero:
        return "dělení nulou";
    case code::overflow:
        return "přetečení reálného čísla";
    case code::invalid_operation:
        return "neplatná operace s reálným číslem";
    // general_failure, range_error and codes not listed have no words of their own; the detail of
    // the error is tried next.
    default:
        break;
    }
    switch (detail) {
    case ErrorDetail::quota:
        return "je vyčerpaná disková kvóta";
    case ErrorDetail::too_large:
        return "soubor by byl příliš velký";
    case ErrorDetail::device:
        return "chyba vstupu nebo výstupu zařízení";
    case ErrorDetail::name_too_long:
        return "jméno souboru je příliš dlouhé";
    case ErrorDetail::link_loop:
        return "příliš mnoho symbolických odkazů za sebou";
    default:
        break;
    }
    // Neither switch had words. With error 0 the stop's code is the one number left to show: code
    // 201 here ends as "chyba číslo 201".
    if (error == 0)
        return "chyba číslo " + std::to_string(code);
    return "jiná chyba vstupu nebo výstupu (chyba systému číslo " + std::to_string(error) + ")";
}

std::string error_cause(int error, const std::string& path)
{
    if (error == 0)
        return "systém neuvedl příčinu";
    const int code = io_error_code(error, path);
    // For this pair stop_cause has just the bare number, so more exact words are looked for first;
    // an empty answer falls through to that number.
    if (code == code::general_failure && io_error_detail(error) == ErrorDetail::none) {
        const std::string_view other = io_error_other_cause(error);
        if (!other.empty())
            return std::string(other);
    }
    return stop_cause(code, error);
}

std::string stop_explanation(const Stop& stop)
{
    const bool of_checker = stop.place.segment == place::reference_open.segment;
    std::string line = of_checker ? "checker: " : "generator: ";
    const std::string cause = stop_cause(stop.code, stop.error);
    // Places without a file come before the last branch, which needs a path to name one. The range
    // message states its own cause and does not use `cause`.
    if (stop.place == place::key_word_range)
        line += "heslo je příliš dlouhé, jeho hodnota by přesáhla 32767 (písmeno "
                "s diakritikou se počítá jako dva bajty s kódy nad 127); žádný soubor "
                "se nezapsal";
    else if (stop.place == place::key_word_input)
        line += "heslo nelze přečíst ze standardního vstupu: " + cause +
                "; žádný soubor se nezapsal";
    else if (stop.place == place::field_computation)
        line += "výpočet zadání selhal: " + cause + "; žádný soubor se nezapsal";
    else
        line += file_phrase(stop) + " nelze " + std::string(operation(stop.place)) + ": " +
                cause;
    return line + ".\n";
}

}  // namespace zerizo
