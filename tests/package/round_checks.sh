# The checks that the rounds with the installed programs and with the
# unpacked packages share. Sourced; the caller sets $tmp (a scratch folder)
# and failures=0 first, and ends with the number of failures.

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs a command, expects exit code $1.
expect_exit() {
    want=$1
    shift
    "$@" > "$tmp/last.out" 2>&1
    got=$?
    [ "$got" -eq "$want" ] || { fail "$* exited with $got, expected $want"; cat "$tmp/last.out"; }
}

# Lines strictly between the first two lines holding 13 plus signs.
results_block() {
    LC_ALL=C awk 'index($0, "+++++++++++++") { n++; next } n == 1' "$1"
}

# Every relative link and picture of the Markdown document $1 (a target in
# "](...)" that names no scheme and is no anchor) leads to a file beside
# it, as a reader of the installed document follows it.
links_resolve() {
    document=$1
    [ -f "$document" ] || { fail "no document $document"; return; }
    folder=$(dirname "$document")
    grep -o '](\([^)#:]*\)[)#]' "$document" | sed 's/^](//; s/.$//' > "$tmp/links"
    [ -s "$tmp/links" ] || fail "no relative link in $document"
    while IFS= read -r target; do
        [ -f "$folder/$target" ] || fail "$document links $target, which is not there"
    done < "$tmp/links"
}

# Number of lines that start with the mark byte 0xDB.
marked_lines() {
    LC_ALL=C grep -c "$(printf '^\333')" "$1"
}
