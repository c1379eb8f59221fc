/*
 * Keeps the checker's name and its Czech help text in one constant object, shared by reference
 * with every caller.
 */
#include "checker/usage.h"

namespace zerizo::checker {

const ProgramInfo& checker_program_info()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // file names and the byte 0xDB are spelled out here and must follow common/file_facts.h by
    // hand.
    static const ProgramInfo info{
        "checker",
        "Použití: checker [P1 [P2 [P3 [PŘEDPONA4]]]]\n"
        "         checker --help | --version\n"
        "\n"
        "Porovná vyplněné zadání zerizo_s.txt s řešením zerizo_u.dat, obojí\n"
        "z aktuální složky, a zapíše protokol PŘEDPONA4zerizo_p.txt. Odpověď,\n"
        "která se od řešení liší o 5 % nebo více, má na začátku řádku bajt 0xDB.\n"
        "Parametry P1 až P3 se nepoužívají; předpona složky končí lomítkem.\n"
        "\n"
        "Při chybě vypíše Runtime error NNN at SSSS:OOOO. a skončí s kódem NNN.\n"
        "Podrobnosti: man checker\n"};
    return info;
}

}  // namespace zerizo::checker
