# The report of bench/run_benchmark.sh. Reads its timings, one run a line,
# in the order they were taken:
#   speed NAME WALL USER SYS PEAK_KB   seconds; PEAK_KB "-" where not taken
#   growth NAME WALL BYTES LINES
# and prints the figures with the targets' verdicts, ready for the README;
# exits 1 when a target is missed. Variables: size (bytes of the export
# timed under "speed"), lines (its data lines), runs, warmup.

function sort(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) {
        t = a[i]
        for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]
        a[j + 1] = t
    }
}
# The median, smallest and largest of a[1..n], into the globals med, lo, hi.
function stats(a, n,    s, i) {
    for (i = 1; i <= n; i++) s[i] = a[i]
    sort(s, n)
    med = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
    lo = s[1]; hi = s[n]
}
# 1234.5 -> "1,235"
function grouped(x,    s, out) {
    s = sprintf("%.0f", x); out = ""
    while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
    return s out
}
function ms(seconds) { return grouped(seconds * 1000) }
function spread(a, n) { stats(a, n); return ms(med) " ms (" ms(lo) "–" ms(hi) ")" }
function median(a, n) { stats(a, n); return med }

$1 == "speed" {
    name = $2; k = ++count[name]
    wall[name, k] = $3; user[name, k] = $4; sys[name, k] = $5
    if ($6 != "-" && $6 > peak[name]) peak[name] = $6
    if (!(name in seen)) { seen[name] = 1; order[++names] = name }
}
$1 == "growth" {
    name = $2; k = ++gcount[name]
    gwall[name, k] = $3; gbytes[name] = $4; glines[name] = $5
    if (!(name in gseen)) { gseen[name] = 1; gorder[++gnames] = name }
}

END {
    mb = 1000000
    label["ours"] = "`convert_file`"
    label["reference"] = "`iconv \\| mawk` (reference)"
    label["io_floor"] = "`cat export > file` (I/O floor)"

    printf "\nIn turn (ours, reference, I/O floor, ours, ...), %d runs each after %d warm-up round(s).\n\n", runs, warmup
    printf "| %s lines, %.1f MB | wall: median (min–max) | user | system | peak memory |\n", grouped(lines), size / mb
    print "|---|---|---|---|---|"
    for (i = 1; i <= names; i++) {
        n = order[i]
        for (k = 1; k <= count[n]; k++) { w[k] = wall[n, k]; u[k] = user[n, k]; s[k] = sys[n, k] }
        printf "| %s | %s | %s ms | %s ms | %s |\n", label[n], spread(w, count[n]), ms(median(u, count[n])), \
            ms(median(s, count[n])), (n in peak) ? sprintf("%.0f MB", peak[n] * 1024 / mb) : "–"
    }

    for (k = 1; k <= count["ours"]; k++) { w[k] = wall["ours", k]; r[k] = wall["reference", k] / wall["ours", k] }
    stats(w, count["ours"]); ours_med = med; ours_max = hi
    for (k = 1; k <= count["reference"]; k++) v[k] = wall["reference", k]
    ratio = median(v, count["reference"]) / ours_med
    stats(r, count["ours"])
    slowest = ours_max / ours_med
    memory = peak["ours"] * 1024 / size

    printf "\n- speed: %.1f times as fast as the reference (medians; run by run %.1f to %.1f); target: at least 5\n", ratio, lo, hi
    printf "- spread: the slowest run of convert_file took %.2f times its median; target: at most 2\n", slowest
    printf "- memory: peak %.0f MB, %.2f times the export; target: at most 2\n", peak["ours"] * 1024 / mb, memory

    steepest = 0; widest = 0; longest = 0
    if (gnames > 0) {
        printf "\nGrowth, in turn, medians (min–max) of %d runs:\n\n", gcount[gorder[1]]
        print "| export | lines | MB | wall | ms per MB | µs per line |"
        print "|---|---|---|---|---|---|"
        for (i = 1; i <= gnames; i++) {
            n = gorder[i]
            for (k = 1; k <= gcount[n]; k++) w[k] = gwall[n, k]
            per[n] = median(w, gcount[n]) * 1000 / (gbytes[n] / mb)
            perline[n] = median(w, gcount[n]) * 1000000 / glines[n]
            printf "| %s | %s | %.1f | %s | %.2f | %.3f |\n", n, grouped(glines[n]), gbytes[n] / mb, \
                spread(w, gcount[n]), per[n], perline[n]
        }
        steps = split("250k 500k 1m", step, " ")
        for (i = 2; i <= steps; i++)
            if (per[step[i]] / per[step[i - 1]] > steepest) steepest = per[step[i]] / per[step[i - 1]]
        widest = per["wide"] / per["narrow"]
        longest = perline["long_800k"] / perline["long_400k"]
        printf "\n- ms per MB, twice the lines against half: at most %.2f times; target: at most 1.5\n", steepest
        printf "- ms per MB, 10,000 columns against 10 of the same size: %.2f times; target: at most 2\n", widest
        printf "- µs per line under a long header, twice the header fields and lines against half: %.2f times; target: at most 1.5\n", longest
    }

    missed = 0
    if (ratio < 5) { print "MISSED: speed against the reference"; missed = 1 }
    if (slowest > 2) { print "MISSED: spread of convert_file's runs"; missed = 1 }
    if (memory > 2) { print "MISSED: peak memory"; missed = 1 }
    if (steepest > 1.5 || widest > 2 || longest > 1.5) { print "MISSED: growth with the input"; missed = 1 }
    if (!missed) print "\nAll targets met."
    exit missed
}
