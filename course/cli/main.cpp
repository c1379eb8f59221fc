// course: the assignments of a whole class, made, collected and graded.
//
//     course make ROSTER [DIR] [--templates FOLDER] [--accept-proposals] [--allow-changes]
//     course check DIR RETURNED... [--excel]
//     course check --collection zerizo_v.dat [--out DIR] RETURNED... [--excel]
//     course solution KEYWORD [FILE]
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "course/check/check_course.h"
#include "course/make/make_course.h"
#include "course/base/exit_codes.h"
#include "course/cli/solution_command.h"

namespace {

namespace fs = std::filesystem;
using namespace zerizo::course;

constexpr std::string_view usage_text =
    "Použití:\n"
    "  course make SEZNAM [SLOŽKA] [--templates SLOŽKA] [--accept-proposals] [--allow-changes]\n"
    "      zadání všech studentů ze seznamu (CSV se sloupci id, name, key)\n"
    "  course check SLOŽKA ODEVZDANÉ... [--excel]\n"
    "      odevzdané listy (soubory i složky) přiřadí studentům, opraví a zapíše známky\n"
    "  course check --collection zerizo_v.dat [--out SLOŽKA] ODEVZDANÉ... [--excel]\n"
    "      totéž proti sbírce řešení třídy, která si zadání dělala sama\n"
    "  course solution HESLO [SOUBOR]\n"
    "      vzorové řešení zadání hesla jako stránka HTML\n"
    "  course --help | --version\n"
    "Návratové kódy: 0 hotovo, 1 chybný příkaz, 2 odmítnutý vstup, 3 chyba souboru.\n";

constexpr std::string_view make_usage =
    "Použití: course make SEZNAM [SLOŽKA] [--templates SLOŽKA] [--accept-proposals] "
    "[--allow-changes]\n"
    "  SEZNAM            CSV (UTF-8, čárka nebo středník) se záhlavím: id (login, email,\n"
    "                    cislo), name (jmeno), key (heslo, nepovinné)\n"
    "  SLOŽKA            složka kurzu, implicitně aktuální\n"
    "  --templates       složka se šablonami zerizo_1.txt až zerizo_3.txt a figure.png\n"
    "  --accept-proposals  vezme navržená hesla místo kolidujících a nepoužitelných\n"
    "  --allow-changes   dovolí vyřadit studenta nebo mu změnit heslo\n";

constexpr std::string_view check_usage =
    "Použití: course check SLOŽKA ODEVZDANÉ... [--excel]\n"
    "        course check --collection zerizo_v.dat [--out SLOŽKA] ODEVZDANÉ... [--excel]\n"
    "  ODEVZDANÉ         soubory nebo složky s odevzdanými listy, jakkoli pojmenované\n"
    "  --excel           známky pro český Excel (středník, desetinná čárka)\n"
    "  --collection      sbírka zerizo_v.dat třídy bez složky kurzu\n"
    "  --out             kam zapsat protokoly a známky (implicitně aktuální složka)\n";

constexpr std::string_view solution_usage =
    "Použití: course solution HESLO [SOUBOR]\n"
    "  HESLO             heslo zadání (písmena a až z platí jako A až Z)\n"
    "  SOUBOR            kam zapsat stránku s vzorovým řešením (HTML, UTF-8),\n"
    "                    implicitně na standardní výstup\n";

// The folder of the templates when --templates is not given: beside an
// installed program (PREFIX/share/zerizo), then the installation's own, then
// the source tree's data/ for a program in the build tree.
fs::path default_templates(const char* argv0)
{
    std::error_code ignored;
    const fs::path program = fs::weakly_canonical(fs::path(argv0), ignored);
    const std::vector<fs::path> candidates = {
        program.parent_path().parent_path() / "share" / "zerizo",
        fs::path(ZERIZO_INSTALLED_DATA_DIR),
        fs::path(ZERIZO_SOURCE_DATA_DIR),
    };
    for (const fs::path& folder : candidates)
        if (fs::exists(folder / "zerizo_1.txt", ignored))
            return folder;
    return candidates.back();
}

// A path from a parameter: its bytes are UTF-8 on every system (the
// platform layer gives them so), which a path from a plain string would
// read in the code page of Windows.
fs::path path_of(const std::string& parameter)
{
    return fs::path(std::u8string(parameter.begin(), parameter.end()));
}

bool wants_help(const std::vector<std::string>& args)
{
    for (const std::string& a : args)
        if (a == "--help")
            return true;
    return false;
}

int usage_error(std::string_view message, std::string_view usage)
{
    std::cerr << "course: " << message << "\n" << usage;
    return exit_code::usage;
}

int run_make(const std::vector<std::string>& args, const char* argv0)
{
    MakeOptions options;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--accept-proposals")
            options.accept_proposals = true;
        else if (a == "--allow-changes")
            options.allow_changes = true;
        else if (a == "--templates" && i + 1 < args.size())
            options.templates = path_of(args[++i]);
        else if (a.rfind("--", 0) == 0)
            return usage_error("neznámý přepínač " + a, make_usage);
        else
            plain.push_back(a);
    }
    if (plain.empty() || plain.size() > 2)
        return usage_error("chybí seznam studentů", make_usage);
    options.roster = path_of(plain[0]);
    options.folder = plain.size() > 1 ? path_of(plain[1]) : fs::path(".");
    if (options.templates.empty())
        options.templates = default_templates(argv0);
    return make_course(options, std::cout, std::cerr);
}

int run_check(const std::vector<std::string>& args)
{
    CheckOptions options;
    std::vector<std::string> plain;
    fs::path out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--excel")
            options.excel = true;
        else if (a == "--collection" && i + 1 < args.size())
            options.collection = path_of(args[++i]);
        else if (a == "--out" && i + 1 < args.size())
            out = path_of(args[++i]);
        else if (a.rfind("--", 0) == 0)
            return usage_error("neznámý přepínač " + a, check_usage);
        else
            plain.push_back(a);
    }
    if (options.collection.empty()) {
        if (plain.size() < 2)
            return usage_error("chybí složka kurzu nebo odevzdané listy", check_usage);
        if (!out.empty())
            return usage_error("--out patří jen k --collection", check_usage);
        options.folder = path_of(plain[0]);
        plain.erase(plain.begin());
    } else {
        if (plain.empty())
            return usage_error("chybí odevzdané listy", check_usage);
        options.folder = out.empty() ? fs::path(".") : out;
    }
    for (const std::string& returned : plain)
        options.returned.push_back(path_of(returned));
    return check_course(options, std::cout, std::cerr);
}

int run_solution(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2)
        return usage_error(args.empty() ? "chybí heslo" : "příliš mnoho parametrů",
                           solution_usage);
    return solution_command(args[0], args.size() > 1 ? path_of(args[1]) : fs::path(),
                                   std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv)
{
    // The parameters as UTF-8, also on Windows, where they come wide.
    std::vector<std::string> args = zerizo::platform::command_line(argc, argv);
    if (!args.empty())
        args.erase(args.begin());
    if (args.empty())
        return usage_error("chybí příkaz", usage_text);
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "--version" || (!args.empty() && args[0] == "--version")) {
        std::cout << "course " << ZERIZO_VERSION << "\n";
        return exit_code::done;
    }
    if (command == "--help") {
        std::cout << usage_text;
        return exit_code::done;
    }
    if (command == "make") {
        if (wants_help(args)) {
            std::cout << make_usage;
            return exit_code::done;
        }
        return run_make(args, argv[0]);
    }
    if (command == "check") {
        if (wants_help(args)) {
            std::cout << check_usage;
            return exit_code::done;
        }
        return run_check(args);
    }
    if (command == "solution") {
        if (wants_help(args)) {
            std::cout << solution_usage;
            return exit_code::done;
        }
        return run_solution(args);
    }
    return usage_error("neznámý příkaz " + command, usage_text);
}
