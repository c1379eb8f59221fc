// What stands behind the settled part of a collection of the class
// (zerizo_z.txt or zerizo_v.dat) when a make is about to append, found from
// the bytes alone. Nothing here touches a file.
//
// course.csv records, row by row, how long the collections were once that
// student's blocks were in; every byte in front of the largest of these
// lengths is settled. A make appends a block by first lengthening the file
// by the block's size and then writing the block into that place, and it
// writes the rows of its students only once their blocks are on the disk.
// So a make that was stopped at any moment (killed, a full disk, a power
// cut) leaves behind the settled part, in this order:
//   - blocks that a lab's generator run added before that make began;
//   - the blocks of the students it appended without their rows, whole,
//     one after another in the order of its roster, the last of them
//     perhaps cut: a prefix of it, with zero bytes where nothing was
//     written;
//   - blocks that a lab run added after it had stopped.
// The lab's blocks are kept as they are. The class's are found among the
// blocks that the next make is about to append, by their bytes: each is
// the block of one student, whatever place the roster of the next make
// gives him, so a roster put in another order meanwhile finds them too.
#ifndef ZERIZO_COURSE_MAKE_COLLECTION_TAIL_H
#define ZERIZO_COURSE_MAKE_COLLECTION_TAIL_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zerizo::course {

// A block of the class found behind the settled part.
struct TailBlock {
    std::size_t pending = 0;  // which of the blocks about to be appended it is
    std::uint64_t at = 0;     // its place in the file
    bool whole = true;        // false: cut, to be written again at `at`
    bool operator==(const TailBlock&) const = default;
};

// The blocks of the class that a stopped make left, in the order they
// stand in the file, one after another; the last of them alone may be cut.
// Every other byte behind the settled part is a lab's and stays.
struct CollectionTail {
    std::vector<TailBlock> found;
    // Nothing stands behind the found blocks: no lab run added a block
    // since the make stopped.
    bool reaches_end = false;

    // The found blocks are the first found.size() about to be appended, in
    // the order they are appended: the make stopped on the same roster.
    [[nodiscard]] bool in_order() const;
};

// The tail of a collection whose bytes from its place `from` on are
// `behind` (from the largest length that course.csv records, or from the
// start when no row records one or the file is shorter than that), with
// `pending` the blocks that the make appends, in roster order. No two
// blocks of the class are alike, nor is one the start of another: each
// holds the numbers of its own assignment. An empty block is never found.
CollectionTail collection_tail(std::string_view behind, std::uint64_t from,
                               const std::vector<std::string_view>& pending);

}  // namespace zerizo::course

#endif
