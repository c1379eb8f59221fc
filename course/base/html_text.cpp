/*
 * Copies the text byte by byte in one pass, so an ampersand it has just written is not escaped
 * again.
 */
#include "course/base/html_text.h"

namespace zerizo::course {

std::string html_escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // The cast matters where char is signed: bytes from 0x80 up would be negative, count
            // as control characters and drop out of UTF-8 text.
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
                break;
            out += c;
        }
    }
    return out;
}

}  // namespace zerizo::course
