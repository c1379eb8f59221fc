// The digests by which the record knows a file. A digest is written with
// its kind in front, "sha256:" and 64 hex digits; a record of an earlier
// version holds the 16 hex digits of 64-bit FNV-1a, which anyone can make
// two files share, and which is read as "fnv1a64:" and those digits. Two
// digests of one kind stand for one file only for sha256; one of another
// kind is never the same as a sha256 digest.
#ifndef ZERIZO_COURSE_BASE_DIGEST_H
#define ZERIZO_COURSE_BASE_DIGEST_H

#include <string>
#include <string_view>

namespace zerizo::course {

inline constexpr std::string_view sha256_kind = "sha256:";
inline constexpr std::string_view fnv1a64_kind = "fnv1a64:";

// "sha256:" and the 64 hex digits of the SHA-256 of the bytes (libgcrypt).
std::string content_digest(std::string_view bytes);

// "fnv1a64:" and 16 hex digits: the digest that records of an earlier
// version hold, for a file that has only that digest to be known by.
std::string fnv1a64_digest(std::string_view bytes);

// Whether a digest is one of the two kinds with its full number of hex
// digits (lower case).
bool well_formed_digest(std::string_view digest);

// Whether `bytes` have the digest `digest`, of whichever kind it is.
bool has_digest(std::string_view bytes, std::string_view digest);

}  // namespace zerizo::course

#endif
