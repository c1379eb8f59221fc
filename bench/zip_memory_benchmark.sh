#!/bin/bash
# zip_memory_benchmark.sh COURSE [CASE...]
#
# The most memory (maximum resident size, as /usr/bin/time -v tells it) that
# `course check` takes for a learning system's ZIP download of three kinds:
#
#   overlapping  250 entries of the central directory that all point at the
#                same local data, 1 MiB of zeros deflated: a 24 KB archive
#                that claims 250 MiB;
#   scans        13 students with 20 files of 1 MiB each (random bytes, no
#                sheet), 260 MiB in all;
#   class        a class of 2000 students, each his sheet, and 300 scans of
#                0.9 MB beside them: a download of about 275 MB;
#   gigabyte     13 students with 80 scans of 1 MB each: a download of
#                about 1 GB.
#
# Each case is made in a scratch folder (a class by `course make`, its
# download by python3's zipfile), checked once, and its line says the exit
# code of the check and the maximum resident size in MiB. All three when no
# CASE is given. Needs bash, python3 and GNU time.
set -eu

if [ $# -lt 1 ]; then
    echo "Usage: $0 COURSE [overlapping|scans|class|gigabyte]..." >&2
    exit 1
fi
course=$(readlink -f "$1")
shift
cases=${*:-overlapping scans class}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A class of $1 students, made in $work/$2.
make_class() {
    local n=$1 dir=$work/$2
    mkdir -p "$dir"
    {
        echo "id,name,key"
        for ((i = 1; i <= n; i++)); do echo "s$i,Student $i,KEY$i"; done
    } > "$dir/roster.csv"
    (cd "$dir" && "$course" make --accept-proposals roster.csv kurz > /dev/null 2>&1)
}

# The download of the case $1 as $work/$1/download.zip.
make_download() {
    python3 - "$1" "$work/$1" << 'EOF'
import os, struct, sys, zipfile, zlib

case, folder = sys.argv[1], sys.argv[2]
out = os.path.join(folder, "download.zip")
if case == "overlapping":
    data = bytes(1 << 20)
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(data) + packer.flush()
    crc = zlib.crc32(data)
    name = b"S 1_1_assignsubmission_file_/z.bin"
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0x21, crc, len(packed),
                        len(data), len(name), 0) + name + packed
    central = b""
    for i in range(250):
        entry = ("S 1_1_assignsubmission_file_/z%03d.bin" % i).encode()
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0x21, crc,
                               len(packed), len(data), len(entry), 0, 0, 0, 0, 0, 0) + entry
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 250, 250, len(central), len(local), 0)
    with open(out, "wb") as f:
        f.write(local + central + end)
elif case in ("scans", "gigabyte"):
    count, size = (20, 1 << 20) if case == "scans" else (80, 1000000)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        for s in range(1, 14):
            for k in range(count):
                z.writestr("Student %d_%d_assignsubmission_file/scan%02d.jpg" % (s, s, k),
                           os.urandom(size))
else:
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for s in range(1, 2001):
            sheet = os.path.join(folder, "kurz", "students", "s%d" % s, "zerizo_s.txt")
            z.write(sheet, "Student %d_%d_assignsubmission_file/zerizo_s.txt" % (s, s))
        for k in range(300):
            z.writestr(zipfile.ZipInfo("Student %d_%d_assignsubmission_file/scan.jpg"
                                       % (k + 1, k + 1)), os.urandom(900000),
                       zipfile.ZIP_STORED)
EOF
}

for c in $cases; do
    case $c in
    overlapping | scans | gigabyte) make_class 13 "$c" ;;
    class) make_class 2000 "$c" ;;
    *) echo "$0: no case $c" >&2; exit 1 ;;
    esac
    make_download "$c"
    size=$(stat -c %s "$work/$c/download.zip")
    set +e
    (cd "$work/$c" && /usr/bin/time -v "$course" check kurz download.zip \
        > "$work/$c/out.txt" 2> "$work/$c/err.txt")
    code=$?
    set -e
    kib=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/$c/err.txt")
    printf "%-12s download %10d bytes  exit %d  maximum resident %7.1f MiB\n" \
        "$c" "$size" "$code" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
    rm -rf "${work:?}/$c"
done
