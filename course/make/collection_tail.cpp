#include "course/make/collection_tail.h"

#include <algorithm>

namespace zerizo::course {

namespace {

constexpr std::size_t nowhere = std::string_view::npos;

using Blocks = std::vector<std::string_view>;

// Whether `place` holds `block` cut: every byte is the block's, or zero
// where the block was not written. It is the block's whole size, or less
// when the file ends there (`at_end`).
bool holds_cut(std::string_view place, std::string_view block, bool at_end)
{
    if (place.empty() || (place.size() < block.size() && !at_end))
        return false;
    for (std::size_t i = 0; i < place.size(); ++i)
        if (place[i] != block[i] && place[i] != '\0')
            return false;
    return true;
}

// Whether the block stands at `at` of `behind`, cut.
bool cut_at(std::string_view behind, std::size_t at, std::string_view block)
{
    const std::string_view place = behind.substr(at, block.size());
    return holds_cut(place, block, at + place.size() == behind.size());
}

// The blocks to append sorted by their bytes, to tell which of them a text
// starts with. Of blocks none of which starts another, only the greatest
// one not above the text can: every string between it and the text starts
// with it. So one place costs log2(count) comparisons, most of which end
// at the first bytes, instead of one per block.
class SortedBlocks {
public:
    explicit SortedBlocks(const Blocks& pending) : pending_(pending)
    {
        for (std::size_t k = 0; k < pending.size(); ++k)
            if (!pending[k].empty())
                sorted_.push_back(k);
        std::sort(sorted_.begin(), sorted_.end(),
                  [&](std::size_t a, std::size_t b) { return pending[a] < pending[b]; });
    }

    // The block that `text` starts with; nowhere when none does.
    std::size_t starting(std::string_view text) const
    {
        const auto above =
            std::upper_bound(sorted_.begin(), sorted_.end(), text,
                             [&](std::string_view t, std::size_t k) { return t < pending_[k]; });
        if (above == sorted_.begin())
            return nowhere;
        const std::size_t k = *(above - 1);
        return text.starts_with(pending_[k]) ? k : nowhere;
    }

private:
    const Blocks& pending_;
    std::vector<std::size_t> sorted_;  // indices into pending_
};

// Whether a block of `size` at `at` ends where the place of a cut block
// ends: at the end of the file, or where the zero bytes behind its written
// part stop.
bool fills_place(std::string_view behind, std::size_t at, std::size_t size)
{
    const std::size_t end = at + size;
    return end == behind.size() ||
           (end < behind.size() && behind[end - 1] == '\0' && behind[end] != '\0');
}

// The block, of those not `taken`, that stands cut at `at`; nowhere when
// none does. A place with little or nothing written yet may fit several:
// the first in roster order of those that fill it, else the first of
// them. Blocks of one size fill the same place, and writing the roster's
// first there is what appending it would do.
std::size_t cut_block_at(std::string_view behind, std::size_t at, const Blocks& pending,
                         const std::vector<bool>& taken)
{
    std::size_t fitting = nowhere;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        if (taken[k] || pending[k].empty() || !cut_at(behind, at, pending[k]))
            continue;
        if (fills_place(behind, at, pending[k].size()))
            return k;
        if (fitting == nowhere)
            fitting = k;
    }
    return fitting;
}

// Where the first block of the class stands: whole; or cut, where its place
// ends with zero bytes (the part not written, or what a power cut lost);
// or cut at the start of what is looked at, the file ending inside it.
// Of these the first; nowhere when none is there.
std::size_t first_block_at(std::string_view behind, const SortedBlocks& sorted,
                           const Blocks& pending)
{
    if (cut_block_at(behind, 0, pending, std::vector<bool>(pending.size())) != nowhere)
        return 0;
    std::size_t first = nowhere;
    for (std::size_t at = 0; at < behind.size() && first == nowhere; ++at)
        if (sorted.starting(behind.substr(at)) != nowhere)
            first = at;
    for (std::size_t zero = behind.find('\0'); zero != nowhere && zero < first;) {
        const std::size_t run_end = std::min(behind.find_first_not_of('\0', zero), behind.size());
        for (const std::string_view block : pending)
            if (!block.empty() && run_end >= block.size() &&
                cut_at(behind, run_end - block.size(), block))
                first = std::min(first, run_end - block.size());
        zero = run_end == behind.size() ? nowhere : behind.find('\0', run_end);
    }
    return first;
}

}  // namespace

bool CollectionTail::in_order() const
{
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i].pending != i)
            return false;
    return true;
}

CollectionTail collection_tail(std::string_view behind, std::uint64_t from, const Blocks& pending)
{
    CollectionTail tail;
    const SortedBlocks sorted(pending);
    std::size_t at = first_block_at(behind, sorted, pending);
    if (at == nowhere)
        return tail;
    // From the first on, the blocks of the stopped make follow one another:
    // its lock kept every lab run out meanwhile.
    std::vector<bool> taken(pending.size());
    while (at < behind.size()) {
        std::size_t k = sorted.starting(behind.substr(at));
        const bool whole = k != nowhere && !taken[k];
        if (!whole)
            k = cut_block_at(behind, at, pending, taken);
        if (k == nowhere)
            break;
        taken[k] = true;
        tail.found.push_back({k, from + at, whole});
        at += pending[k].size();
        if (!whole)
            break;
    }
    tail.reaches_end = at >= behind.size();
    return tail;
}

}  // namespace zerizo::course
