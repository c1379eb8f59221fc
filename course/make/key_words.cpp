#include "course/make/key_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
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

// The endings that a proposal tries, in the order it tries them.
constexpr std::string_view endings = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The search for an ending goes breadth first over the states of a word:
// the value reached and whether the next position is odd, for nothing else
// decides what an ending does next. Each state is visited once, at the
// first length that reaches it. A level of the search, the states one
// character further than the level before, is a set of values (the
// positions of one level are all odd or all even), held as bits, so that a
// level costs about the same whether it holds ten states or ten thousand.

constexpr std::size_t word_bits = 64;
constexpr std::size_t value_words = key_word_values / word_bits;

// A set of values, one bit each as in TakenValues; only the words from
// `first` to `last` (not included) may hold one.
struct ValueSet {
    std::array<std::uint64_t, value_words> words{};
    std::size_t first = value_words;
    std::size_t last = 0;
};

std::uint64_t bit_of(std::size_t value)
{
    return std::uint64_t{1} << (value % word_bits);
}

bool holds(const ValueSet& set, std::size_t value)
{
    return (set.words[value / word_bits] & bit_of(value)) != 0;
}

void add(ValueSet& set, std::size_t value)
{
    const std::size_t word = value / word_bits;
    set.words[word] |= bit_of(value);
    set.first = std::min(set.first, word);
    set.last = std::max(set.last, word + 1);
}

void remove(ValueSet& set, std::size_t value)
{
    set.words[value / word_bits] &= ~bit_of(value);
}

// The set with its words narrowed to those that hold a value.
void narrow(ValueSet& set)
{
    while (set.first < set.last && set.words[set.first] == 0)
        ++set.first;
    while (set.last > set.first && set.words[set.last - 1] == 0)
        --set.last;
    if (set.first == set.last) {
        set.first = value_words;
        set.last = 0;
    }
}

bool is_empty(const ValueSet& set)
{
    for (std::size_t w = set.first; w < set.last; ++w)
        if (set.words[w] != 0)
            return false;
    return true;
}

// Adds to `to` every value of `from` raised by `k`; a value beyond 32767
// has no word and is left out, as a key word's value beyond it is none.
// `to` may be `from`: the words are done from the top down, each read
// before it is written.
void add_raised(const ValueSet& from, std::size_t k, ValueSet& to)
{
    const std::size_t whole = k / word_bits;
    const std::size_t bits = k % word_bits;
    if (from.first >= from.last || from.first + whole >= value_words)
        return;
    const std::size_t first = from.first + whole;
    const std::size_t last = std::min(value_words, from.last + whole + (bits != 0 ? 1 : 0));
    const std::size_t from_first = from.first;
    const std::size_t from_last = from.last;
    for (std::size_t w = last; w-- > first;) {
        const std::size_t source = w - whole;
        std::uint64_t word = source < from_last ? from.words[source] << bits : 0;
        if (bits != 0 && source > from_first)
            word |= from.words[source - 1] >> (word_bits - bits);
        to.words[w] |= word;
    }
    to.first = std::min(to.first, first);
    to.last = std::max(to.last, last);
}

// Adds to `to` every value of `from` lowered by `k` that stays 0 or more.
// `to` may be `from`: the words are done from the bottom up.
void add_lowered(const ValueSet& from, std::size_t k, ValueSet& to)
{
    const std::size_t whole = k / word_bits;
    const std::size_t bits = k % word_bits;
    if (from.first >= from.last || from.last <= whole)
        return;
    const std::size_t first = from.first > whole ? from.first - whole - (bits != 0 ? 1 : 0) : 0;
    const std::size_t last = from.last - whole;
    const std::size_t from_first = from.first;
    const std::size_t from_last = from.last;
    for (std::size_t w = first; w < last; ++w) {
        const std::size_t source = w + whole;
        std::uint64_t word = source >= from_first ? from.words[source] >> bits : 0;
        if (bits != 0 && source + 1 < from_last)
            word |= from.words[source + 1] << (word_bits - bits);
        to.words[w] |= word;
    }
    to.first = std::min(to.first, first);
    to.last = std::max(to.last, last);
}

// The values of `a` that are in `b` (in `b` not, when `in_b` is false).
ValueSet common(const ValueSet& a, const std::array<std::uint64_t, value_words>& b, bool in_b)
{
    ValueSet both;
    both.first = a.first;
    both.last = a.last;
    for (std::size_t w = a.first; w < a.last; ++w)
        both.words[w] = a.words[w] & (in_b ? b[w] : ~b[w]);
    narrow(both);
    return both;
}

// A map of values that keeps their order and takes one value to at most
// one (the rounding of an odd position and its inverse), with what a
// whole word of values goes to: the values it reaches, and for each word
// the first and the last value that its values go to.
constexpr std::int32_t no_value = -1;

struct ValueMap {
    std::array<std::int32_t, key_word_values> to{};  // no_value: none
    ValueSet image;
    std::array<std::int32_t, value_words> first_to{};
    std::array<std::int32_t, value_words> last_to{};
};

ValueMap completed(const std::array<std::int32_t, key_word_values>& to)
{
    ValueMap map;
    map.to = to;
    map.first_to.fill(no_value);
    map.last_to.fill(no_value);
    for (std::size_t v = 0; v < key_word_values; ++v) {
        const std::int32_t w = to[v];
        if (w == no_value)
            continue;
        add(map.image, static_cast<std::size_t>(w));
        std::int32_t& first = map.first_to[v / word_bits];
        if (first == no_value)
            first = w;
        map.last_to[v / word_bits] = w;
    }
    return map;
}

// v to round(v * 1.234) with halves to even, the step of a character of
// code 0 at an odd position; none beyond 32767.
const ValueMap& odd_rounding()
{
    static const ValueMap map = [] {
        std::array<std::int32_t, key_word_values> to{};
        for (std::size_t v = 0; v < key_word_values; ++v) {
            const std::optional<std::uint16_t> r =
                key_word_step(static_cast<std::uint16_t>(v), '\0', 1);
            to[v] = r ? *r : no_value;
        }
        return completed(to);
    }();
    return map;
}

// The value that odd_rounding takes to each value, none when no value
// does (the rounding rises by more than 1 at each step, so at most one
// does).
const ValueMap& odd_rounding_of()
{
    static const ValueMap map = [] {
        std::array<std::int32_t, key_word_values> to{};
        to.fill(no_value);
        const ValueMap& rounding = odd_rounding();
        for (std::size_t v = 0; v < key_word_values; ++v)
            if (rounding.to[v] != no_value)
                to[static_cast<std::size_t>(rounding.to[v])] = static_cast<std::int32_t>(v);
        return completed(to);
    }();
    return map;
}

// Adds to `to` the values of `from` from `low` to `high`, both included.
void add_between(const ValueSet& from, std::size_t low, std::size_t high, ValueSet& to)
{
    for (std::size_t w = low / word_bits; w <= high / word_bits; ++w) {
        std::uint64_t mask = ~std::uint64_t{0};
        if (w == low / word_bits)
            mask &= ~std::uint64_t{0} << (low % word_bits);
        if (w == high / word_bits && high % word_bits != word_bits - 1)
            mask &= (std::uint64_t{1} << (high % word_bits + 1)) - 1;
        to.words[w] |= from.words[w] & mask;
    }
    to.first = std::min(to.first, low / word_bits);
    to.last = std::max(to.last, high / word_bits + 1);
}

// The values of `set` through `map`, those it has none for left out. A
// word of the set that holds most of its values goes as a whole, less
// what its missing values would go to.
ValueSet mapped(const ValueSet& set, const ValueMap& map)
{
    ValueSet image;
    const auto put = [&](std::size_t v, bool in) {
        const std::int32_t w = map.to[v];
        if (w == no_value)
            return;
        const std::size_t u = static_cast<std::size_t>(w);
        if (in)
            add(image, u);
        else
            remove(image, u);
    };
    for (std::size_t w = set.first; w < set.last; ++w) {
        const std::uint64_t bits = set.words[w];
        if (std::popcount(bits) <= static_cast<int>(word_bits / 2)) {
            for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1)
                put(w * word_bits + static_cast<std::size_t>(std::countr_zero(rest)), true);
            continue;
        }
        if (map.first_to[w] == no_value)
            continue;
        add_between(map.image, static_cast<std::size_t>(map.first_to[w]),
                    static_cast<std::size_t>(map.last_to[w]), image);
        for (std::uint64_t rest = ~bits; rest != 0; rest &= rest - 1)
            put(w * word_bits + static_cast<std::size_t>(std::countr_zero(rest)), false);
    }
    narrow(image);
    return image;
}

constexpr std::size_t code_of(char c)
{
    return static_cast<unsigned char>(c);
}

// The endings as runs of consecutive codes: the digits and the letters.
struct EndingRun {
    char first;
    std::size_t count;
};
constexpr std::array<EndingRun, 2> ending_runs = {{{'0', 10}, {'A', 26}}};

constexpr bool runs_spell_the_endings()
{
    std::size_t at = 0;
    for (const EndingRun& run : ending_runs)
        for (std::size_t k = 0; k < run.count; ++k, ++at)
            if (at >= endings.size() || code_of(endings[at]) != code_of(run.first) + k)
                return false;
    return at == endings.size();
}
static_assert(runs_spell_the_endings());

// The set with every value of it raised (`up`) or lowered by each of 0 to
// `count` - 1 as well: by 0 to w - 1 for the widths w = 1, 2, 4, ... up
// to the last not above `count`, then once more by `count` - w.
void spread(ValueSet& set, std::size_t count, bool up)
{
    const auto shift = up ? add_raised : add_lowered;
    std::size_t width = 1;
    for (; width * 2 <= count; width *= 2)
        shift(set, width, set);
    if (count > width)
        shift(set, count - width, set);
}

// Every value of `set` raised (`up`) or lowered by the code of each ending.
ValueSet moved_by_endings(const ValueSet& set, bool up)
{
    const auto shift = up ? add_raised : add_lowered;
    ValueSet moved;
    for (const EndingRun& run : ending_runs) {
        ValueSet run_of = set;
        spread(run_of, run.count, up);
        shift(run_of, code_of(run.first), moved);
    }
    return moved;
}

// The values that one more character at `position` (from 1) takes the
// values of `level` to.
ValueSet next_level(const ValueSet& level, std::size_t position)
{
    const ValueSet raised = moved_by_endings(level, true);
    return position % 2 == 0 ? raised : mapped(raised, odd_rounding());
}

// The values that one more character at `position` takes to a value of
// `reached`.
ValueSet previous_values(const ValueSet& reached, std::size_t position)
{
    return moved_by_endings(position % 2 == 0 ? reached : mapped(reached, odd_rounding_of()),
                            false);
}

// The first ending in the order of the search that leads from the word
// (value `start`, `length` characters) through `levels` (levels[i], the
// states i characters further, first reached there) to a value of
// `targets`, which lie in the last level. The first state of a level in
// the breadth-first order is the one whose ending comes first in the order
// of 0-9, A-Z: its parent comes first in the level before, and of the
// endings of that parent, its own is the first.
std::string first_ending(std::uint16_t start, std::size_t length,
                         const std::vector<ValueSet>& levels, const ValueSet& targets)
{
    const std::size_t depth = levels.size() - 1;
    // leading[i]: the states of level i from which the levels go on to a
    // target.
    std::vector<ValueSet> leading(depth + 1);
    leading[depth] = targets;
    for (std::size_t i = depth; i > 1; --i)
        leading[i - 1] =
            common(levels[i - 1], previous_values(leading[i], length + i).words, true);
    std::string ending;
    std::uint16_t value = start;
    for (std::size_t i = 1; i <= depth; ++i) {
        for (const char c : endings) {
            const std::optional<std::uint16_t> v = key_word_step(value, c, length + i);
            if (v && holds(leading[i], *v)) {
                ending.push_back(c);
                value = *v;
                break;
            }
        }
    }
    return ending;
}

}  // namespace

std::string key_word_as_used(std::string_view key)
{
    return upper_case(std::string(key));
}

Problem key_word_fault(std::string_view key)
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

void take(TakenValues& taken, std::uint16_t value)
{
    if (value < key_word_values)
        taken.words[value / word_bits] |= bit_of(value);
}

bool is_taken(const TakenValues& taken, std::uint16_t value)
{
    return value < key_word_values && (taken.words[value / word_bits] & bit_of(value)) != 0;
}

std::string proposed_key_word(std::string_view wish, const TakenValues& taken,
                              std::size_t* levels_searched)
{
    std::size_t unused = 0;
    std::size_t& searched = levels_searched != nullptr ? *levels_searched : unused;
    searched = 0;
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
    // 0-9, A-Z. The search visits each state once, so it ends after at most
    // 2 * 32768 of them.
    const std::uint16_t start = *key_word_value(base);
    if (!reserved(base) && !is_taken(taken, start))
        return base;
    std::vector<ValueSet> levels(1);
    add(levels[0], start);
    // The values of the states reached, by the parity of their position.
    std::array<std::array<std::uint64_t, value_words>, 2> seen{};
    while (!is_empty(levels.back())) {
        const std::size_t position = base.size() + levels.size();
        std::array<std::uint64_t, value_words>& seen_here = seen[position % 2];
        levels.push_back(common(next_level(levels.back(), position), seen_here, false));
        ++searched;
        const ValueSet& next = levels.back();
        for (std::size_t w = next.first; w < next.last; ++w)
            seen_here[w] |= next.words[w];
        ValueSet targets = common(next, taken.words, false);
        // A free value whose word the generator reads as something else
        // is passed over, and the next one of the level tried.
        while (!is_empty(targets)) {
            std::string candidate = base + first_ending(start, base.size(), levels, targets);
            if (!reserved(candidate))
                return candidate;
            remove(targets, *key_word_value(candidate));
        }
    }
    return {};
}

}  // namespace zerizo::course
