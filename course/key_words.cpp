#include "course/key_words.h"

#include "course/text_encoding.h"
#include "generator/generator.h"

namespace zerizo::course {

namespace {

bool allowed_character(char c)
{
    return c > ' ' && c < 127;
}

// The key words that the generator reads as something else than a key
// word: the question of XXX, and the two requests of help and version.
bool reserved(std::string_view used)
{
    return used == "XXX" || used == "--HELP" || used == "--VERSION";
}

}  // namespace

std::string key_word_as_used(std::string_view key)
{
    return upper_case(std::string(key));
}

std::string key_word_fault(std::string_view key)
{
    if (key.empty())
        return "heslo chybí";
    for (const char c : key)
        if (!allowed_character(c))
            return c == ' ' ? "heslo obsahuje mezeru"
                            : "heslo obsahuje znak mimo tisknutelné ASCII (písmeno s "
                              "diakritikou se na různých konzolích píše různými bajty)";
    if (reserved(key_word_as_used(key)))
        return "heslo „" + std::string(key) + "“ generátor nebere jako heslo";
    if (!key_word_value(key_word_as_used(key)))
        return "heslo nemá zadání: jeho hodnota přesahuje 32767 (zkraťte je)";
    return {};
}

std::string proposed_key_word(std::string_view wish, const std::set<std::uint16_t>& taken)
{
    std::string base;
    for (const char c : transliterated(wish))
        if (allowed_character(c) && c != '"' && c != '\'')
            base.push_back(c);
    base = key_word_as_used(base);
    while (!base.empty() && (!key_word_value(base) || reserved(base)))
        base.pop_back();
    if (base.empty())
        base = "STUDENT";
    // The word itself, then with a number behind, shortened where the
    // number would carry it past the limit of the value.
    for (unsigned n = 0; n < 100000; ++n) {
        std::string stem = base;
        const std::string suffix = n == 0 ? std::string() : std::to_string(n);
        while (!stem.empty() && !key_word_value(stem + suffix))
            stem.pop_back();
        const std::string candidate = stem + suffix;
        if (candidate.empty() || reserved(candidate))
            continue;
        const std::optional<std::uint16_t> value = key_word_value(candidate);
        if (value && taken.count(*value) == 0)
            return candidate;
    }
    return {};
}

}  // namespace zerizo::course
