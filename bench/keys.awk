# The shortest key words of `n` distinct values, one a line. The generator
# computes the value of a key word character by character, and the value so
# far with the parity of the position is all it carries from one character
# to the next; a breadth-first walk over those states from the empty word
# meets every value first with one of its shortest words. course make
# refuses words of one value, so a mistake here cannot pass unseen.
function step(v, position, c,   p, q, r) {
    v += c
    if (position % 2 == 1) {
        # round(v * 1.234), a half to even, in whole numbers
        p = v * 1234; q = int(p / 1000); r = p % 1000
        if (r > 500 || (r == 500 && q % 2 == 1)) q++
        v = q
    }
    return v
}
BEGIN {
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    head = 0; tail = 0
    queue_v[tail] = 0; queue_k[tail] = ""; tail++
    seen["0 0"] = 1
    found = 0
    while (head < tail && found < n) {
        v = queue_v[head]; k = queue_k[head]; head++
        position = length(k) + 1
        for (i = 1; i <= 26; i++) {
            w = step(v, position, 64 + i)
            if (w > 32767) continue
            state = w " " (position % 2)
            if (state in seen) continue
            seen[state] = 1
            key = k substr(letters, i, 1)
            queue_v[tail] = w; queue_k[tail] = key; tail++
            # XXX makes the generator ask for the key word.
            if (key != "XXX" && !(w in used) && found < n) {
                used[w] = 1
                print key
                found++
            }
        }
    }
    if (found < n) {
        print "keys.awk: only " found " distinct values" > "/dev/stderr"
        exit 1
    }
}
