#include "course/make/collection_tail.h"

#include <algorithm>

namespace zerizo::course {

namespace {

constexpr std::size_t nowhere = std::string_view::npos;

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

// Where the first block to append stands: whole; or cut, where its place
// ends with zero bytes (the part not written, or what a power cut lost);
// or cut at the start of what is looked at, the file ending inside it.
// Of these the first; nowhere when it is not there.
std::size_t first_block_at(std::string_view behind, std::string_view block)
{
    if (cut_at(behind, 0, block))
        return 0;
    std::size_t first = behind.find(block);
    for (std::size_t zero = behind.find('\0'); zero != nowhere && zero < first;) {
        const std::size_t run_end = std::min(behind.find_first_not_of('\0', zero), behind.size());
        if (run_end >= block.size() && cut_at(behind, run_end - block.size(), block))
            first = std::min(first, run_end - block.size());
        zero = run_end == behind.size() ? nowhere : behind.find('\0', run_end);
    }
    return first;
}

}  // namespace

CollectionTail collection_tail(std::string_view behind, std::uint64_t from,
                               const std::vector<std::string_view>& pending)
{
    CollectionTail tail;
    if (pending.empty() || pending.front().empty())
        return tail;
    std::size_t at = first_block_at(behind, pending.front());
    if (at == nowhere)
        return tail;
    for (const std::string_view block : pending) {
        if (block.empty())
            break;
        if (behind.substr(at).starts_with(block)) {
            tail.found.push_back({from + at, true});
            at += block.size();
            continue;
        }
        if (cut_at(behind, at, block))
            tail.found.push_back({from + at, false});
        break;
    }
    return tail;
}

}  // namespace zerizo::course
