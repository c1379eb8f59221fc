// Text put into the course program's HTML pages.
#ifndef ZERIZO_COURSE_BASE_HTML_TEXT_H
#define ZERIZO_COURSE_BASE_HTML_TEXT_H

#include <string>
#include <string_view>

namespace zerizo::course {

// `text` with &, <, >, " and ' as character references, safe as the content
// of an element and as the value of a quoted attribute; control characters
// other than tab and line end are left out. The text is UTF-8.
std::string html_escaped(std::string_view text);

}  // namespace zerizo::course

#endif
