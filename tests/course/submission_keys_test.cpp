// The keys that tell submissions apart: one kind is never taken for
// another, whatever its text, and each is ordered for the sets it is kept in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "course/base/digest.h"
#include "course/check/submission_keys.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {
namespace {

// Fields other than these three keep their defaults. In the first test an empty submitter or
// sheet_of means that nobody is known in that role.
Submission made(std::string submitter, std::string sheet_of, std::string found)
{
    Submission s;
    s.submitter = std::move(submitter);
    s.sheet_of = std::move(sheet_of);
    s.found = std::move(found);
    return s;
}

// The key is taken from the submitter if there is one, else from the sheet's owner, else from the
// place found. So "novak" with a sheet of "eva" equals "novak" alone, while two nameless files are
// equal only at the same place.
TEST(SubmissionKeys, WhomAFileStandsForIsAStudentOrAPlaceNeverBoth)
{
    const struct {
        Submission a;
        Submission b;
        bool same;
        const char* what;
    } cases[] = {
        {made("novak", "", "x"), made("", "novak", "y"), true,
         "handed in by him and his sheet handed in by nobody known"},
        {made("novak", "eva", "x"), made("novak", "", "y"), true, "the submitter counts first"},
        {made("", "", "a.txt"), made("", "", "a.txt"), true, "nobody's, at one place"},
        {made("", "", "a.txt"), made("", "", "b.txt"), false, "nobody's, at two places"},
        // As texts "/" + place these were one key.
        {made("/a.txt", "", "x"), made("", "", "a.txt"), false, "a student named like a place"},
        {made("", "/a.txt", "x"), made("", "", "a.txt"), false, "a sheet owner named like a place"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stands_for(c.a, false) == stands_for(c.b, false), c.same) << c.what;
        // A std::set takes two keys for one when neither is less than the other, so the order has
        // to agree with ==: exactly the pairs that differ must be ordered one way or the other.
        EXPECT_EQ(stands_for(c.a, false) < stands_for(c.b, false) ||
                      stands_for(c.b, false) < stands_for(c.a, false),
                  !c.same)
            << c.what;
    }
}

TEST(SubmissionKeys, ACollectionsRowIsItsParticipantFolderOrFile)
{
    // No submitter or sheet owner is set, so stands_for with true has only the row to fall back
    // on.
    const auto row_of = [](std::string participant, std::string within) {
        Submission s;
        s.lms_participant = std::move(participant);
        s.within = std::move(within);
        return s;
    };
    // A participant number decides even when the path has folders too. Without one,
    // "vraceno/jan/zerizo_s.txt" gives its folder "vraceno/jan", but "vraceno/eva.txt" keeps its
    // whole path as a file.
    const struct {
        Submission s;
        CollectionRow row;
        const char* text;
    } cases[] = {
        {row_of("12", "dl/Eva Malá_12_assignsubmission_file/zerizo_s.txt"),
         {CollectionRow::By::participant, "12"}, "participant 12"},
        {row_of("", "vraceno/jan/zerizo_s.txt"), {CollectionRow::By::folder, "vraceno/jan"},
         "folder vraceno/jan"},
        {row_of("", "vraceno/eva.txt"), {CollectionRow::By::file, "vraceno/eva.txt"},
         "file vraceno/eva.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collection_row(c.s), c.row) << c.text;
        EXPECT_EQ(collection_row_of(c.s), c.text);
        EXPECT_EQ(stands_for(c.s, true), StandsFor(c.row)) << c.text;
    }
    // One name under two kinds is two rows, the kind ordered first.
    const CollectionRow participant{CollectionRow::By::participant, "z"};
    // The names run against the kinds: were the text compared first, "a" would come before "z" and
    // the next check of the order would fail.
    const CollectionRow folder{CollectionRow::By::folder, "a"};
    EXPECT_NE(participant, (CollectionRow{CollectionRow::By::folder, "z"}));
    EXPECT_LT(participant, folder);
    EXPECT_LT(folder, (CollectionRow{CollectionRow::By::folder, "b"}));
}

TEST(SubmissionKeys, BytesAreADigestAnFnvDigestWithItsSizeOrAPlace)
{
    const auto bytes = [](std::string digest, std::uint64_t size, std::string found) {
        Submission s;
        s.digest = std::move(digest);
        s.size = size;
        s.found = std::move(found);
        return bytes_of(s);
    };
    const std::string sha = content_digest("a");
    const std::string fnv = fnv1a64_digest("a");
    EXPECT_EQ(bytes(sha, 1, "x"), bytes(sha, 2, "y"));  // SHA-256 alone says the bytes
    EXPECT_EQ(bytes(sha, 1, "x"), BytesKey(DigestKey{sha}));
    // The places "x" and "y" differ, yet the keys are equal: where a file was found does not count
    // once it has a digest.
    EXPECT_EQ(bytes(fnv, 1, "x"), bytes(fnv, 1, "y"));
    EXPECT_NE(bytes(fnv, 1, "x"), bytes(fnv, 2, "x"));  // FNV-1a with its size
    // With no digest the key falls back to the place, so two such files are not taken for equal
    // bytes merely because both digests are empty.
    EXPECT_EQ(bytes("", 0, "x"), BytesKey(PlaceKey{"x"}));
    EXPECT_NE(bytes("", 0, "x"), bytes("", 0, "y"));
    // A place whose text is a digest is no digest.
    EXPECT_NE(bytes("", 0, sha), bytes(sha, 0, "x"));
    const std::set<BytesKey> kept = {bytes(sha, 1, "x"), bytes(fnv, 1, "x"), bytes(fnv, 2, "x"),
                                     bytes("", 0, "x"), bytes(sha, 9, "y")};
    // Five keys go in and four stay: the SHA-256 ones of sizes 1 and 9 fall together, the two
    // FNV-1a sizes stay apart, and the place is the fourth.
    EXPECT_EQ(kept.size(), 4u);
}

TEST(SubmissionKeys, ABlockIsNamedByItsNumberFromOne)
{
    // Blocks are counted from zero inside and from one in the text: 0 is "#1", 8 is "#9", 1232 is
    // "#1233".
    for (const std::size_t block : {0u, 8u, 1232u}) {
        const std::string text = block_text(block);
        EXPECT_EQ(text.front(), '#');
        EXPECT_EQ(text.substr(1), std::to_string(block + 1));
        EXPECT_EQ(block_of(text), block) << text;
    }
    // "#0" has no block before the first to name. "#-1" and "# 5" are here because the standard
    // number parsers accept a sign or leading space, and "#5x" because they stop quietly at the
    // first other character.
    for (const char* text : {"", "#", "#0", "#x", "5", "#5x", "#-1", "# 5", "novak"})
        EXPECT_FALSE(block_of(text)) << text;
}

}  // namespace
}  // namespace zerizo::course
