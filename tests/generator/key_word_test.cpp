/*
 * Pins the number made from a key word and the reading of the key word itself. Character codes are
 * added from left to right, and after the first, third and each further odd character the sum is
 * multiplied by 1.234 and rounded. The number seeds the generator, so one different rounding gives
 * a different assignment.
 */
#include "generator/key_word.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zerizo {
namespace {

TEST(KeyWordValue, WorkedExamples)
{
    const struct {
        std::string key;
        int value;
    } cases[] = {
        {"", 0},
        {"ABC", 263},
        {"AUU", 308},  // 250 * 1.234 = 308.5 goes to the even 308
        {"A", 80},
        {"AB", 146},
        {std::string(34, 'Z'), 29790},  // the longest run of Z inside the range
        {" ", 39},                      // 32 * 1.234 = 39.488
        {"\xff", 315},                  // 255 * 1.234 = 314.67, high codes count as they are
    };
    for (const auto& c : cases) {
        const auto v = key_word_value(c.key);
        ASSERT_TRUE(v.has_value()) << c.key;
        EXPECT_EQ(*v, c.value) << c.key;
    }
}

TEST(KeyWordValue, HalvesGoToTheEvenNeighbour)
{
    // 250 * 1.234 = 308.5 -> 308 (half up would give 309).
    EXPECT_EQ(*key_word_value("AUU"), 308);
    // 255 -> 315, + 255 = 570, + 180 = 750; 750 * 1.234 = 925.5 -> 926.
    // A product in extended precision from the double nearest 1.234 gives 925.
    EXPECT_EQ(*key_word_value("\xff\xff\xb4"), 926);
    // 500 * 1.234 = 617 exactly, and no half: 255 -> 315, + 5 = 320, + 180 = 500.
    EXPECT_EQ(*key_word_value("\xff\x05\xb4"), 617);
}

TEST(KeyWordValue, RefusesValuesBeyond32767)
{
    // The 34 letters before give 29790; + 90 = 29880, and 29880 * 1.234 = 36871.9 is out of range.
    EXPECT_FALSE(key_word_value(std::string(35, 'Z')).has_value());
    EXPECT_FALSE(key_word_value(std::string(25, '\xff')).has_value());
    // 24 bytes of 255 end at 27925. The 25th makes 28180, times 1.234 = 34774.1, which is refused.
    EXPECT_TRUE(key_word_value(std::string(24, '\xff')).has_value());
}

TEST(UpperCase, ChangesOnlyAsciiLetters)
{
    EXPECT_EQ(upper_case("abc xyz"), "ABC XYZ");
    // These signs lie next to the letter ranges or 32 codes away from each other, where a wrong
    // bound would show.
    EXPECT_EQ(upper_case("Az09{}`@[]"), "AZ09{}`@[]");
    EXPECT_EQ(upper_case("\xe1\xe9\xff"), "\xe1\xe9\xff");
    EXPECT_EQ(*key_word_value(upper_case("abc")), 263);
}

TEST(ReadKeyWord, ParameterInUpperCase)
{
    for (const auto& [parameter, key_word] :
         {std::pair{"abc", "ABC"}, std::pair{"", ""}, std::pair{"xxxx", "XXXX"}}) {
        // A leftover text shows that the result replaces the old content, also when the parameter
        // is empty.
        std::string read = "earlier";
        EXPECT_EQ(read_key_word(parameter, read), std::nullopt) << parameter;
        EXPECT_EQ(read, key_word) << parameter;
    }
}

std::string read_line_from(const std::string& bytes)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // A stream that was written must be repositioned before it is read.
    std::rewind(f);
    std::string line;
    // Reading succeeds even when the input is empty; the line is then empty.
    EXPECT_TRUE(read_key_word_line(f, line));
    std::fclose(f);
    return line;
}

// A carriage return is dropped only right before the line feed. Characters after the 255th are
// lost, and the return that ends a line of exactly 255 does not push out a character.
TEST(ReadKeyWordLine, LineEndsAndLength)
{
    EXPECT_EQ(read_line_from("abc\n"), "abc");
    EXPECT_EQ(read_line_from("abc\r\nrest\n"), "abc");
    EXPECT_EQ(read_line_from("a b c"), "a b c");  // blanks are part of it; end of input ends it
    EXPECT_EQ(read_line_from(""), "");
    EXPECT_EQ(read_line_from("\n"), "");
    EXPECT_EQ(read_line_from("a\rb\n"), "a\rb");
    EXPECT_EQ(read_line_from(std::string(300, 'q') + "\n"), std::string(255, 'q'));
    EXPECT_EQ(read_line_from(std::string(255, 'q') + "\r\n"), std::string(255, 'q'));
    EXPECT_EQ(read_line_from(std::string(256, 'q') + "\r\n"), std::string(255, 'q'));
}

}  // namespace
}  // namespace zerizo
