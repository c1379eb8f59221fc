# Puts the page together: the shell page.html with its styles, its script,
# the wasm module (JavaScript with the wasm as base64) and the figure put
# in place of the marker comments, into one file. The script gets the
# page's identity (the start of the module's SHA-256, so a page of another
# build of the programs and templates has another one), and the
# Content-Security-Policy of the shell gets the SHA-256 of every inline
# script and style of the page as it is written, so that the browser runs
# these and nothing else. The script gets the values it exchanges with the
# module from CONTRACT (web/page_contract.h), as the object CONTRACT.
#   cmake -DSHELL= -DSTYLE= -DSCRIPT= -DCONTRACT= -DMODULE= -DFIGURE= -DOUTPUT= -P page_assemble.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/page_contract.cmake)
file(READ "${SHELL}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${MODULE}" module)
file(READ "${FIGURE}" figure)

# The figure as inline SVG: from its <svg> element on, without the XML
# prolog and the comment in front of it.
string(FIND "${figure}" "<svg" svg_at)
if(svg_at LESS 0)
  message(FATAL_ERROR "${FIGURE} holds no <svg> element")
endif()
string(SUBSTRING "${figure}" ${svg_at} -1 figure)
# On the page the drawing is one picture with a name: a screen reader reads
# it as such, not its letters one by one.
string(SUBSTRING "${figure}" 4 -1 figure)
set(figure "<svg role=\"img\" aria-label=\"Obrázek drážky: obdélníkový vodič o výšce h a šířce b zcela vyplňuje otevřenou drážku železného jádra; l je délka vodiče.\"${figure}")

# A script text must not hold "</script", which would end its element, nor
# the styles "</style".
foreach(pair "module;</script" "script;</script" "style;</style")
  list(GET pair 0 part)
  list(GET pair 1 closing_tag)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "${closing_tag}" closing)
  if(NOT closing LESS 0)
    message(FATAL_ERROR "the ${part} of the page holds ${closing_tag}")
  endif()
endforeach()

# Replaces the one `marker` in the variable `text`; fails without it or
# with more than one.
function(replace_once text marker value what)
  string(FIND "${${text}}" "${marker}" first)
  string(FIND "${${text}}" "${marker}" last REVERSE)
  if(first LESS 0)
    message(FATAL_ERROR "${what} has no ${marker}")
  endif()
  if(NOT first EQUAL last)
    message(FATAL_ERROR "${what} has ${marker} more than once")
  endif()
  string(REPLACE "${marker}" "${value}" replaced "${${text}}")
  set(${text} "${replaced}" PARENT_SCOPE)
endfunction()

contract_read("${CONTRACT}" contract_names contract_values)
contract_check_script("${script}" "${contract_names}" "${SCRIPT}")
contract_object("${contract_names}" "${contract_values}" contract_object)
replace_once(script "{/*zerizo:CONTRACT*/}" "${contract_object}" "${SCRIPT}")

string(SHA256 module_digest "${module}")
string(SUBSTRING "${module_digest}" 0 16 page_id)
replace_once(script "zerizo:PAGE-ID" "${page_id}" "${SCRIPT}")

foreach(pair "STYLE;style" "FIGURE;figure" "MODULE;module" "SCRIPT;script")
  list(GET pair 0 marker)
  list(GET pair 1 part)
  replace_once(page "<!--zerizo:${marker}-->" "${${part}}" "${SHELL}")
endforeach()

# The base64 of the bytes that the hex digits `hex` spell, as the
# Content-Security-Policy writes a hash.
function(hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(at 0)
  while(at LESS length)
    # Three bytes (six hex digits) give four characters; the last group
    # may be shorter, with "=" for each missing byte.
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    math(EXPR bytes "${digits} / 2")
    math(EXPR value "0x${group} << (4 * (6 - ${digits}))")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 character)
      string(APPEND text "${character}")
    endforeach()
    if(bytes EQUAL 1)
      string(REGEX REPLACE "..$" "==" text "${text}")
    elseif(bytes EQUAL 2)
      string(REGEX REPLACE ".$" "=" text "${text}")
    endif()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The hash sources of every element <TAG> (without attributes) of the
# page: the SHA-256 of the text between <TAG> and </TAG>, byte for byte.
function(inline_hashes tag out)
  set(rest "${page}")
  set(hashes "")
  while(TRUE)
    string(FIND "${rest}" "<${tag}>" open)
    if(open LESS 0)
      break()
    endif()
    string(LENGTH "<${tag}>" open_length)
    math(EXPR from "${open} + ${open_length}")
    string(SUBSTRING "${rest}" ${from} -1 rest)
    string(FIND "${rest}" "</${tag}>" close)
    if(close LESS 0)
      message(FATAL_ERROR "a <${tag}> of the page is not closed")
    endif()
    string(SUBSTRING "${rest}" 0 ${close} content)
    string(SHA256 digest "${content}")
    hex_to_base64("${digest}" encoded)
    list(APPEND hashes "'sha256-${encoded}'")
    string(SUBSTRING "${rest}" ${close} -1 rest)
  endwhile()
  if(NOT hashes)
    message(FATAL_ERROR "the page has no <${tag}>")
  endif()
  list(JOIN hashes " " hashes)
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()

# Every attribute form of the two tags would run or style without a hash.
string(REGEX MATCH "<(script|style)[ \t\r\n][^>]*>" with_attributes "${page}")
if(with_attributes)
  message(FATAL_ERROR "the page has ${with_attributes}: only <script> and <style> get their hashes")
endif()
inline_hashes(script script_hashes)
inline_hashes(style style_hashes)

# The hashes go into the head only, in front of the first element they
# are made of: a text of the module or the script is never changed.
string(FIND "${page}" "<style>" head_end)
string(SUBSTRING "${page}" 0 ${head_end} head)
string(SUBSTRING "${page}" ${head_end} -1 body)
replace_once(head "zerizo:SCRIPT-HASHES" "${script_hashes}" "the head of ${SHELL}")
replace_once(head "zerizo:STYLE-HASHES" "${style_hashes}" "the head of ${SHELL}")
file(WRITE "${OUTPUT}.new" "${head}${body}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
