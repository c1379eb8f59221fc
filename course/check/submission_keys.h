// The keys by which course check tells submissions apart: whose row of a
// collection a file is, which block of a collection a sheet is of, whom a
// file stands for and which bytes it has. Each is a value of its own
// kind, compared as such, so that no text of one kind is ever taken for
// one of another; the texts that the record and the reports hold are made
// from them at that boundary only.
#ifndef ZERIZO_COURSE_CHECK_SUBMISSION_KEYS_H
#define ZERIZO_COURSE_CHECK_SUBMISSION_KEYS_H

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zerizo::course {

struct Submission;

// Whose row of a collection's gradebook a file is (collection_row): the
// learning system's participant of its folder, else the folder of a file
// named zerizo_s.txt, else the file itself, by its path in what was given.
struct CollectionRow {
    enum class By { participant, folder, file };
    By by = By::file;
    std::string name;  // the participant's number, or the path

    // "participant 12", "folder vraceno/jan", "file vraceno/eva.txt".
    std::string text() const;
    friend auto operator<=>(const CollectionRow&, const CollectionRow&) = default;
};

// The student column sheet_of of a collection's sheet names the block
// whose inputs it has as "#N", the N-th from 1: `block` is its index from 0.
std::string block_text(std::size_t block);
// The index from 0 of the block that such a text names; no value for a
// text of any other form.
std::optional<std::size_t> block_of(std::string_view text);

// Whom a file stands for when the record is asked whether it holds it
// already: a collection's row, a student (the one who handed it in, else
// the one whose sheet it is: the two are one key), or, standing for
// nobody, the place where it was found.
struct StudentKey {
    std::string id;
    friend auto operator<=>(const StudentKey&, const StudentKey&) = default;
};
struct PlaceKey {
    std::string found;
    friend auto operator<=>(const PlaceKey&, const PlaceKey&) = default;
};
using StandsFor = std::variant<CollectionRow, StudentKey, PlaceKey>;
StandsFor stands_for(const Submission& s, bool collection);

// Which bytes a file has: its digest; a digest of FNV-1a (a row of a
// record of version 1 whose bytes are not kept) together with its size;
// for what could not be read, which has no digest, its place.
struct DigestKey {
    std::string digest;
    friend auto operator<=>(const DigestKey&, const DigestKey&) = default;
};
struct FnvKey {
    std::string digest;
    std::uint64_t size = 0;
    friend auto operator<=>(const FnvKey&, const FnvKey&) = default;
};
using BytesKey = std::variant<DigestKey, FnvKey, PlaceKey>;
BytesKey bytes_of(const Submission& s);

}  // namespace zerizo::course

#endif
