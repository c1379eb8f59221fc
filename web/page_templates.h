// The generator's three templates, zerizo_1.txt to zerizo_3.txt, built
// into the page from data/ at build time: the same bytes that the native
// packages install, so a change of a template follows into the page.
#ifndef ZERIZO_WEB_PAGE_TEMPLATES_H
#define ZERIZO_WEB_PAGE_TEMPLATES_H

#include <array>
#include <string_view>

namespace zerizo::page {

// The template of variant n at index n - 1, byte for byte.
const std::array<std::string_view, 3>& templates();

}  // namespace zerizo::page

#endif
