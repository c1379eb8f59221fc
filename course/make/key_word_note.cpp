#include "course/make/key_word_note.h"

#include "common/file_facts.h"
#include "generator/key_word.h"

namespace zerizo::course {

std::string key_word_note_bytes(std::string_view key)
{
    // The key word stands alone on its line, so that it is copied whole
    // and nothing around it is taken for a part of it. Key words are
    // printable ASCII (course/make/key_words.h): the note is plain ASCII
    // on every console and in every editor. The generator's question is
    // quoted as it shows it, without its closing blank.
    std::string question(key_word_question);
    while (!question.empty() && question.back() == ' ')
        question.pop_back();
    const std::string lines[] = {
        "Vase heslo k zadani:",
        "",
        std::string(key),
        "",
        "Heslo napiste presne takto, znak po znaku (na velikosti pismen nezalezi):",
        "- programu generator na otazku \"" + question + "\" (generator XXX),",
        "- nebo na strance zerizo.html do pole \"Vase heslo\".",
        "",
        "Kazde jine slovo, i vas e-mail nebo login, neni-li presne timto heslem,",
        "da jine zadani, nejspis zadani jineho studenta. To se vam nezapocte.",
    };
    std::string note;
    for (const std::string& line : lines)
        note.append(line).append(line_end);
    return note;
}

std::string key_word_in_note(std::string_view note)
{
    std::string front = "Vase heslo k zadani:";
    front.append(line_end).append(line_end);
    if (!note.starts_with(front))
        return {};
    note.remove_prefix(front.size());
    const std::size_t end = note.find(line_end);
    if (end == std::string_view::npos)
        return {};
    return std::string(note.substr(0, end));
}

}  // namespace zerizo::course
