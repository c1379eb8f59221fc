/*
 * Supplies the generator's name and its Czech help text as one shared constant. The text repeats
 * the order of the parameters that run_generator reads and the names of the files, so a change to
 * either must be made here as well.
 */
#include "generator/usage.h"

namespace zerizo {

const ProgramInfo& generator_program_info()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ProgramInfo info{
        "generator",
        "Použití: generator [HESLO|XXX [PŘEDPONA2 [PŘEDPONA3 [PŘEDPONA4]]]]\n"
        "         generator --help | --version\n"
        "\n"
        "Vytvoří zadání úlohy o povrchovém jevu v drážce podle hesla studenta.\n"
        "Stejné heslo dá vždy stejné zadání; malá písmena a až z se berou jako velká.\n"
        "XXX (malými i velkými písmeny): program se na heslo zeptá.\n"
        "\n"
        "Za předponou 2:  čte šablonu zerizo_1.txt, zerizo_2.txt nebo zerizo_3.txt,\n"
        "                 píše zadání zerizo_s.txt a řešení zerizo_u.dat\n"
        "Za předponou 3:  připisuje do sbírek zerizo_z.txt a zerizo_v.dat\n"
        "Za předponou 4:  píše kopie zerizo_st.txt a zerizo_uc.dat\n"
        "Předpona se připojí ke jménu souboru beze změny: složka končí lomítkem.\n"
        "\n"
        "Při chybě vypíše Runtime error NNN at SSSS:OOOO. a skončí s kódem NNN.\n"
        "Podrobnosti: man generator\n"};
    return info;
}

}  // namespace zerizo
