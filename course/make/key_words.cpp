#include "course/make/key_words.h"

#include <utility>
#include <vector>

#include "course/base/text_encoding.h"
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
    // The word itself, else the word with the shortest ending of digits and
    // letters that gives a free value, the first such ending in the order
    // 0-9, A-Z. What an ending does next depends only on the value reached
    // and on whether the position is odd, so the search goes breadth first
    // over those pairs and visits each once: it ends after at most 2 * 32768
    // of them.
    if (!reserved(base) && taken.count(*key_word_value(base)) == 0)
        return base;
    static constexpr std::string_view endings = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::size_t values = 32768;
    std::vector<bool> is_taken(values, false);
    for (const std::uint16_t v : taken)
        is_taken[v] = true;
    // A state: the value reached and the length of the word; the ending is
    // found again by its parents.
    struct State {
        std::uint16_t value;
        std::size_t length;
        std::size_t parent;  // index into `states`, or npos for the word
        char ending;
    };
    std::vector<State> states;
    std::vector<bool> seen(2 * values, false);
    const auto spelled = [&](std::size_t at) {
        std::string ending;
        for (; at != std::string::npos; at = states[at].parent)
            ending.insert(ending.begin(), states[at].ending);
        return base + ending;
    };
    std::vector<std::size_t> level = {std::string::npos};
    while (!level.empty()) {
        std::vector<std::size_t> next;
        for (const std::size_t from : level) {
            const std::uint16_t value = from == std::string::npos ? *key_word_value(base)
                                                                  : states[from].value;
            const std::size_t length =
                from == std::string::npos ? base.size() : states[from].length;
            for (const char c : endings) {
                const std::optional<std::uint16_t> v = key_word_step(value, c, length + 1);
                if (!v)
                    continue;
                const std::size_t state = std::size_t{2} * *v + (length + 1) % 2;
                if (seen[state])
                    continue;
                seen[state] = true;
                states.push_back({*v, length + 1, from, c});
                const std::size_t at = states.size() - 1;
                if (!is_taken[*v]) {
                    std::string candidate = spelled(at);
                    if (!reserved(candidate))
                        return candidate;
                }
                next.push_back(at);
            }
        }
        level = std::move(next);
    }
    return {};
}

}  // namespace zerizo::course
