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
//     in roster order, the last of them perhaps cut: a prefix of it, with
//     zero bytes where nothing was written;
//   - blocks that a lab run added after it had stopped.
// The lab's blocks are kept as they are. The class's are the blocks that
// the next make with the same roster is about to append: each whole one is
// kept in its place instead of being appended again, and a cut one is
// written whole into its place, which holds its size already.
#ifndef ZERIZO_COURSE_MAKE_COLLECTION_TAIL_H
#define ZERIZO_COURSE_MAKE_COLLECTION_TAIL_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace zerizo::course {

// A block of the class found behind the settled part.
struct TailBlock {
    std::uint64_t at = 0;  // its place in the file
    bool whole = true;     // false: cut, to be written again at `at`
    bool operator==(const TailBlock&) const = default;
};

// The first found.size() of the blocks about to be appended, each where it
// stands; the last of them alone may be cut. Every other byte behind the
// settled part is a lab's and stays.
struct CollectionTail {
    std::vector<TailBlock> found;
};

// The tail of a collection whose bytes from its place `from` on are
// `behind` (from the largest length that course.csv records, or from the
// start when no row records one or the file is shorter than that), with
// `pending` the blocks that the make appends, in roster order.
CollectionTail collection_tail(std::string_view behind, std::uint64_t from,
                               const std::vector<std::string_view>& pending);

}  // namespace zerizo::course

#endif
