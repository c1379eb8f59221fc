#!/bin/sh
# The pages of course (course/pages/) lie below the two pipelines that
# write them: they take what course make and course check give them as
# plain data (course/pages/class_report_view.h) and include nothing of
# course/make, course/check or course/cli. Fails, naming each include
# that goes up, when one does.
#   pages_include_nothing_above.sh SOURCE_DIR
set -u
pages="$1/course/pages"
sources() {
    find "$pages" -type f \( -name '*.h' -o -name '*.cpp' \) "$@"
}
if [ -z "$(sources -print)" ]; then
    echo "no sources under $pages" >&2
    exit 1
fi
# An include of either spelling, with any blanks around the hash.
upward=$(sources -exec grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]course/(make|check|cli)/' {} +)
if [ -n "$upward" ]; then
    echo "course/pages includes what lies above it:" >&2
    echo "$upward" >&2
    exit 1
fi
