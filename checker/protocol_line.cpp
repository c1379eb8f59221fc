/*
 * Builds the protocol's version of an answer line, marking a rejected one in front and capping the
 * length afterwards.
 */
#include "checker/protocol_line.h"

#include "common/file_facts.h"

namespace zerizo::checker {

std::string protocol_line(std::string_view answer_line, bool accepted)
{
    std::string line;
    if (!accepted)
        line.push_back(mark_byte);
    line.append(answer_line);
    if (line.size() > max_line_length)
        line.resize(max_line_length);
    return line;
}

}  // namespace zerizo::checker
