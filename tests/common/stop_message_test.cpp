/*
 * Checks the Czech text that explains a stop: stop_explanation() gives a whole line of the
 * generator or the checker, stop_cause() just the cause within it. The place of a stop chooses the
 * program, the file's role and the failed operation, the path gives the file and its folder, and
 * the code and the system error together give the cause. The texts are compared in full, so a word
 * or space changed in a message has to change here too.
 */
#include "common/stop_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/io_error_code.h"
#include "common/places.h"
#include "common/stop.h"

namespace zerizo {
namespace {

TEST(StopMessage, NamesTheFileTheOperationAndTheCause)
{
    struct Case {
        // Code, place, path and system error, in this order. A case may leave out the last two, as
        // a key word out of range does, which concerns no file.
        Stop stop;
        // The full line with its line end. An unlisted system error is told by its number, which
        // may differ between platforms, so the EBADF case builds its text with std::to_string.
        std::string line;
    };
    // What stands before the program's own file name is the prefix: nothing means the current
    // folder, "work/" a folder, while "work" in "workzerizo_2.txt" has no slash and names no
    // folder. The number of the prefix follows the file: 2 for zerizo_s.txt, 3 for zerizo_z.txt, 4
    // for zerizo_st.txt. The checker's solution and filled-in sheet are told without a prefix, its
    // protocol with prefix 4. Stops over the key word or the computation add that no file was
    // written.
    const Case cases[] = {
        {{code::file_not_found, place::template_open, "zerizo_1.txt", ENOENT},
         "generator: šablonu zerizo_1.txt v aktuální složce (předpona 2 je prázdná) nelze "
         "otevřít ke čtení: soubor neexistuje.\n"},
        {{code::file_not_found, place::template_open, "work/zerizo_3.txt", ENOENT},
         "generator: šablonu zerizo_3.txt ve složce „work/“ (předpona 2) nelze otevřít ke "
         "čtení: soubor neexistuje.\n"},
        {{code::file_not_found, place::template_open, "workzerizo_2.txt", ENOENT},
         "generator: šablonu zerizo_2.txt jako soubor „workzerizo_2.txt“ (předpona 2 „work“ "
         "nekončí lomítkem) nelze otevřít ke čtení: soubor neexistuje.\n"},
        {{code::access_denied, place::template_read, "out/zerizo_1.txt", EISDIR},
         "generator: šablonu zerizo_1.txt ve složce „out/“ (předpona 2) nelze číst: na místě "
         "souboru je složka.\n"},
        {{code::general_failure, place::template_close, "zerizo_1.txt", EIO},
         "generator: šablonu zerizo_1.txt v aktuální složce (předpona 2 je prázdná) nelze "
         "zavřít: chyba vstupu nebo výstupu zařízení.\n"},
        {{code::access_denied, place::report_open, "out/zerizo_s.txt", EACCES},
         "generator: zadání zerizo_s.txt ve složce „out/“ (předpona 2) nelze otevřít k zápisu: "
         "přístup odepřen (chybí oprávnění, nebo to není obyčejný soubor).\n"},
        {{code::path_not_found, place::report_open, "gone/zerizo_z.txt", ENOENT},
         "generator: sbírku zadání zerizo_z.txt ve složce „gone/“ (předpona 3) nelze otevřít k "
         "zápisu: složka neexistuje.\n"},
        {{code::path_not_found, place::report_open, "a.txt/zerizo_st.txt", ENOTDIR},
         "generator: kopii zadání zerizo_st.txt ve složce „a.txt/“ (předpona 4) nelze otevřít "
         "k zápisu: část cesty není složka.\n"},
        {{code::disk_full, place::report_write, "keep/zerizo_z.txt", short_write_errno},
         "generator: sbírku zadání zerizo_z.txt ve složce „keep/“ (předpona 3) nelze zapsat: "
         "disk přijal méně bajtů, než se zapisovalo (plný disk).\n"},
        {{code::write_protected, place::data_open, "/mnt/zerizo_u.dat", EROFS},
         "generator: řešení zerizo_u.dat ve složce „/mnt/“ (předpona 2) nelze otevřít k zápisu: "
         "souborový systém je jen pro čtení.\n"},
        {{code::too_many_open_files, place::data_open, "zerizo_v.dat", EMFILE},
         "generator: sbírku řešení zerizo_v.dat v aktuální složce (předpona 3 je prázdná) nelze "
         "otevřít k zápisu: je otevřeno příliš mnoho souborů.\n"},
        {{code::disk_full, place::data_write, "copy/zerizo_uc.dat", ENOSPC},
         "generator: kopii řešení zerizo_uc.dat ve složce „copy/“ (předpona 4) nelze zapsat: "
         "disk je plný.\n"},
        {{code::disk_full, place::data_close, "copy/zerizo_uc.dat", EDQUOT},
         "generator: kopii řešení zerizo_uc.dat ve složce „copy/“ (předpona 4) nelze zavřít: "
         "je vyčerpaná disková kvóta.\n"},
        {{code::range_error, place::key_word_range},
         "generator: heslo je příliš dlouhé, jeho hodnota by přesáhla 32767 (písmeno "
         "s diakritikou se počítá jako dva bajty s kódy nad 127); žádný soubor se nezapsal.\n"},
        {{code::general_failure, place::key_word_input, "-", EIO},
         "generator: heslo nelze přečíst ze standardního vstupu: chyba vstupu nebo výstupu "
         "zařízení; žádný soubor se nezapsal.\n"},
        {{code::overflow, place::field_computation},
         "generator: výpočet zadání selhal: přetečení reálného čísla; žádný soubor se "
         "nezapsal.\n"},
        {{code::file_not_found, place::reference_open, "zerizo_u.dat", ENOENT},
         "checker: řešení zerizo_u.dat v aktuální složce nelze otevřít ke čtení: soubor "
         "neexistuje.\n"},
        {{code::file_not_found, place::answer_open, "zerizo_s.txt", ENOENT},
         "checker: vyplněné zadání zerizo_s.txt v aktuální složce nelze otevřít ke čtení: "
         "soubor neexistuje.\n"},
        {{code::general_failure, place::answer_read, "zerizo_s.txt", ENAMETOOLONG},
         "checker: vyplněné zadání zerizo_s.txt v aktuální složce nelze číst: jméno souboru je "
         "příliš dlouhé.\n"},
        {{code::path_not_found, place::protocol_open, "protocols/zerizo_p.txt", ENOENT},
         "checker: protokol zerizo_p.txt ve složce „protocols/“ (předpona 4) nelze otevřít k "
         "zápisu: složka neexistuje.\n"},
        {{code::disk_full, place::protocol_write, "zerizo_p.txt", ENOSPC},
         "checker: protokol zerizo_p.txt v aktuální složce (předpona 4 je prázdná) nelze "
         "zapsat: disk je plný.\n"},
        {{code::general_failure, place::reference_close, "zerizo_u.dat", EBADF},
         "checker: řešení zerizo_u.dat v aktuální složce nelze zavřít: jiná chyba vstupu nebo "
         "výstupu (chyba systému číslo " +
             std::to_string(EBADF) + ").\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stop_explanation(c.stop), c.line) << c.stop.path;
}

TEST(StopMessage, GivesACauseForEveryCode)
{
    struct Case {
        int code;
        int error;
        std::string cause;
    };
    // The system error decides where it tells more than the code: disk_full with EFBIG is a file
    // too large, not a full disk. ENOENT needs the code, since either the file or its folder may
    // be missing. With error 0 the code has to speak for itself, and general_failure is then given
    // by its number, 162.
    const Case cases[] = {
        {code::file_not_found, ENOENT, "soubor neexistuje"},
        {code::path_not_found, ENOENT, "složka neexistuje"},
        {code::access_denied, EPERM,
         "přístup odepřen (chybí oprávnění, nebo to není obyčejný soubor)"},
        {code::disk_full, EFBIG, "soubor by byl příliš velký"},
        {code::division_by_zero, 0, "dělení nulou"},
        {code::invalid_operation, 0, "neplatná operace s reálným číslem"},
        {code::general_failure, ELOOP, "příliš mnoho symbolických odkazů za sebou"},
        {code::general_failure, 0, "chyba číslo 162"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stop_cause(c.code, c.error), c.cause) << c.code << " " << c.error;
}

// A file that is none of the program's own names (a test's or another
// program's) is named by its whole path.
TEST(StopMessage, NamesAnyOtherFileByItsPath)
{
    // b.txt is no name of the program's own, so no folder or prefix is worked out, though the
    // place is the same as for "work/zerizo_3.txt" above.
    EXPECT_EQ(stop_explanation(Stop{code::file_not_found, place::template_open, "a/b.txt", ENOENT}),
              "generator: soubor „a/b.txt“ nelze otevřít ke čtení: soubor neexistuje.\n");
    // The checker falls back the same way; the program and the operation still come from the
    // place.
    EXPECT_EQ(stop_explanation(Stop{code::file_not_found, place::reference_open, "x", ENOENT}),
              "checker: soubor „x“ nelze otevřít ke čtení: soubor neexistuje.\n");
}

}  // namespace
}  // namespace zerizo
