#!/bin/sh
# Usage: check_man_pages.sh GROFF PAGE...
# Each page must render with every warning enabled and print nothing, and
# must hold the sections a reader looks for.
groff=$1
shift
status=0
for page in "$@"; do
    out=$("$groff" -ww -man -z "$page" 2>&1)
    if [ -n "$out" ]; then
        echo "$page: groff reports:"
        echo "$out"
        status=1
    fi
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" DIAGNOSTICS EXAMPLES "SEE ALSO"; do
        if ! grep -q "^\.SH \"*$section\"*\$" "$page"; then
            echo "$page: no section $section"
            status=1
        fi
    done
    if ! grep -q 'Runtime error' "$page"; then
        echo "$page: the error message is not described"
        status=1
    fi
done
exit $status
