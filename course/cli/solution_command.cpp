/*
 * Goes from key word to page in one pass: check the word, compute its assignment, render the page
 * whole in memory, and only then touch the output. A refused word or a failed computation
 * therefore leaves an existing target file as it was.
 */
#include "course/cli/solution_command.h"

#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/make/key_words.h"
#include "course/pages/worked_solution.h"
#include "generator/generator.h"

namespace zerizo::course {

int solution_command(const std::string& key_word, const std::filesystem::path& file,
                     std::ostream& out, std::ostream& err)
{
    if (const Problem fault = key_word_fault(key_word)) {
        err << "course solution: " << *fault << "\n";
        return exit_code::refused;
    }
    const std::string key = key_word_as_used(key_word);
    Assignment a;
    // The dereference relies on the check above, which has already refused a word without a value.
    if (const Outcome stop = make_assignment(*key_word_value(key), a)) {
        err << "course solution: zadání hesla " << key << " nelze spočítat (chyba " << stop->code
            << ")\n";
        return exit_code::failed;
    }
    const std::string page = worked_solution_page(a, key);
    if (file.empty() || file == standard_output_name) {
        out << page;
        // Buffered bytes may fail only when flushed, so the stream is tested after this.
        out.flush();
        if (!out) {
            err << "course solution: stránku nelze zapsat na standardní výstup\n";
            return exit_code::failed;
        }
        return exit_code::done;
    }
    if (Problem problem = write_file_whole(file, page)) {
        err << "course solution: " << *problem << "\n";
        return exit_code::failed;
    }
    return exit_code::done;
}

}  // namespace zerizo::course
