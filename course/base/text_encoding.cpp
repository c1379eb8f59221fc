/*
 * Decodes sheets into 8-bit text, checks and repairs UTF-8, and reduces text to plain ASCII. The
 * UTF-8 walkers all go through utf8_code_point and rely on it moving `at` forward on failure as
 * well, which is what ends their loops. Sheets take a separate path: sheet_encoding classifies the
 * bytes, and decoded_sheet converts them by that answer without checking that 8-bit text is UTF-8.
 * No state is shared; each function works from its arguments and constant data alone.
 */
#include "course/base/text_encoding.h"

#include <cstdint>

namespace zerizo::course {

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// ASCII for the letters U+00C0 to U+017F (Latin-1 and Latin Extended-A:
// the letters of Czech, Slovak, German, Polish, Hungarian and their
// neighbours). An empty entry is a character without a letter (x, /).
constexpr const char* latin_letters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C",   // U+00C0
    "E", "E", "E", "E", "I", "I", "I", "I",    // U+00C8
    "D", "N", "O", "O", "O", "O", "O", "",     // U+00D0
    "O", "U", "U", "U", "U", "Y", "TH", "ss",  // U+00D8
    "a", "a", "a", "a", "a", "a", "ae", "c",   // U+00E0
    "e", "e", "e", "e", "i", "i", "i", "i",    // U+00E8
    "d", "n", "o", "o", "o", "o", "o", "",     // U+00F0
    "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F8
    "A", "a", "A", "a", "A", "a", "C", "c",    // U+0100
    "C", "c", "C", "c", "C", "c", "D", "d",    // U+0108
    "D", "d", "E", "e", "E", "e", "E", "e",    // U+0110
    "E", "e", "E", "e", "G", "g", "G", "g",    // U+0118
    "G", "g", "G", "g", "H", "h", "H", "h",    // U+0120
    "I", "i", "I", "i", "I", "i", "I", "i",    // U+0128
    "I", "i", "IJ", "ij", "J", "j", "K", "k",  // U+0130
    "k", "L", "l", "L", "l", "L", "l", "L",    // U+0138
    "l", "L", "l", "N", "n", "N", "n", "N",    // U+0140
    "n", "n", "N", "n", "O", "o", "O", "o",    // U+0148
    "O", "o", "OE", "oe", "R", "r", "R", "r",  // U+0150
    "R", "r", "S", "s", "S", "s", "S", "s",    // U+0158
    "S", "s", "T", "t", "T", "t", "T", "t",    // U+0160
    "U", "u", "U", "u", "U", "u", "U", "u",    // U+0168
    "U", "u", "U", "u", "W", "w", "Y", "y",    // U+0170
    "Y", "Z", "z", "Z", "z", "Z", "z", "s",    // U+0178
};

}  // namespace

long utf8_code_point(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    long cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms. Continuation bytes
    // (0x80 to 0xBF) and leads above 0xF4 also fall through to the failure branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++at;
        return -1;
    }
    // A sequence cut by the end of the text fails before its missing bytes are read. Only the lead
    // byte is skipped, so the bytes behind it are tried as beginnings of their own.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++at;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    // `least` is indexed by the sequence length: E0 80 80 decodes to 0, below the 0x800 that three
    // bytes must reach, and is refused.
    if (cp < least[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++at;
        return -1;
    }
    at += static_cast<std::size_t>(length);
    return cp;
}


std::string_view without_utf8_mark(std::string_view text)
{
    // substr clamps to the text's length, so a text shorter than the mark compares unequal. The
    // result is a view into the caller's bytes and must not outlive them.
    if (text.substr(0, utf8_mark.size()) == utf8_mark)
        text.remove_prefix(utf8_mark.size());
    return text;
}

SheetEncoding sheet_encoding(std::string_view bytes)
{
    if (bytes.substr(0, 3) == utf8_mark)
        return SheetEncoding::utf8_bom;
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return SheetEncoding::utf16le;
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return SheetEncoding::utf16be;
    // UTF-16 without a mark: ASCII text has a zero in every second byte.
    // The generator never writes a zero byte.
    if (bytes.size() >= 4 && bytes.size() % 2 == 0) {
        std::size_t zero_even = 0;
        std::size_t zero_odd = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\0')
                ++(i % 2 == 0 ? zero_even : zero_odd);
        const std::size_t half = bytes.size() / 2;
        // At least nine tenths of the units must have a zero high byte, and no low byte may be
        // zero. In 20 bytes there are 10 units, so 9 zeros suffice and one letter such as U+0159
        // is tolerated.
        if (zero_odd * 10 >= half * 9 && zero_even == 0)
            return SheetEncoding::utf16le;
        if (zero_even * 10 >= half * 9 && zero_odd == 0)
            return SheetEncoding::utf16be;
    }
    return SheetEncoding::bytes;
}

std::string decoded_sheet(std::string_view bytes)
{
    const SheetEncoding encoding = sheet_encoding(bytes);
    switch (encoding) {
    case SheetEncoding::bytes:
        return std::string(bytes);
    case SheetEncoding::utf8_bom:
        return std::string(bytes.substr(3));
    case SheetEncoding::utf16le:
    case SheetEncoding::utf16be:
        break;
    }
    const bool little = encoding == SheetEncoding::utf16le;
    // UTF-16 recognised by its zeros alone has no mark to skip, so decoding then starts at byte 0.
    std::size_t at = bytes.substr(0, 2) == (little ? "\xFF\xFE" : "\xFE\xFF") ? 2 : 0;
    std::string text;
    text.reserve(bytes.size() / 2);
    // An odd last byte forms no unit and is dropped.
    for (; at + 1 < bytes.size(); at += 2) {
        const auto low = static_cast<unsigned char>(bytes[little ? at : at + 1]);
        const auto high = static_cast<unsigned char>(bytes[little ? at + 1 : at]);
        const unsigned unit = static_cast<unsigned>(high) << 8 | low;
        // Units from 0x80 to 0xFF become single bytes, so the result need not be UTF-8. A
        // surrogate pair gives one "?", from its first half.
        if (unit < 0x100)
            text.push_back(static_cast<char>(unit));
        else if (unit < 0xDC00 || unit > 0xDFFF)  // the second half of a pair adds nothing
            text.push_back('?');
    }
    return text;
}

bool is_utf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();)
        if (utf8_code_point(text, at) < 0)
            return false;
    return true;
}

std::string well_formed_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // utf8_code_point moves `at`, so the start is kept to copy the original bytes. C3 41 gives
        // U+FFFD and then "A", since a failure consumes one byte only.
        const std::size_t start = at;
        if (utf8_code_point(text, at) < 0)
            out += "\xEF\xBF\xBD";
        else
            out.append(text.substr(start, at - start));
    }
    return out;
}

std::string shown_text(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const long cp = utf8_code_point(text, at);
        const bool control = (cp >= 0 && cp < 0x20) || cp == 0x7F;
        const bool acting = (cp >= 0x80 && cp < 0xA0) || (cp >= 0x202A && cp <= 0x202E) ||
                            (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F ||
                            cp == 0x061C || cp == 0x2028 || cp == 0x2029;
        if (cp < 0) {
            out += "\xEF\xBF\xBD";
        } else if (control) {
            out += "\\x";
            // Two digits are enough, as `control` admits nothing above 0x7F: ESC (0x1B) gives "1"
            // and "b".
            out += hex[cp >> 4];
            out += hex[cp & 0xF];
        } else if (acting) {
            out += "\\u";
            // Four digits cover every character in `acting`, the largest being U+2069.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(cp >> shift) & 0xF];
        } else {
            out.append(text.substr(start, at - start));
        }
    }
    return out;
}

std::string header_key(std::string_view header_cell)
{
    std::string key;
    // Transliteration must come first, or the filter would drop accented letters whole: "Č. 2"
    // becomes "C. 2", then "c2". A cell without letters or digits gives an empty key.
    for (const char c : ascii_lower(transliterated(header_cell)))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key.push_back(c);
    return key;
}

std::string transliterated(std::string_view utf8)
{
    std::string ascii;
    for (std::size_t at = 0; at < utf8.size();) {
        // The upper bound 0x180 matches the table's 192 entries; widening it needs more rows. "ř"
        // (U+0159) reads entry 0x99, "r". Malformed bytes give -1 and are dropped, as are
        // combining marks, so "r" followed by U+030C also gives "r".
        const long cp = utf8_code_point(utf8, at);
        if (cp >= 0 && cp < 0x80)
            ascii.push_back(static_cast<char>(cp));
        else if (cp >= 0xC0 && cp < 0x180)
            ascii += latin_letters[cp - 0xC0];
    }
    return ascii;
}

std::string trimmed(std::string_view text, std::string_view blanks)
{
    const std::size_t first = text.find_first_not_of(blanks);
    // Empty or all-blank text ends here, so the search for the last character below always finds
    // one.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string ascii_upper(std::string_view text)
{
    std::string out(text);
    // Explicit ranges keep this independent of the locale and leave the bytes of multi-byte UTF-8
    // characters untouched.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ascii_lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace zerizo::course
