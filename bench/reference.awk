# The reference for bench/run_benchmark.sh: the conversion by the plainest
# means, fed the export already decoded to UTF-8 by iconv. Trailing blanks,
# TABs and the CR go, then every quote; the header names the columns (letter
# case ignored, the right-most of equal names wins); lines with the bank
# code 00000000 are skipped; a TAB inside a value becomes a blank.
BEGIN { FS = ";"; OFS = "\t" }
{ sub(/\r$/, ""); sub(/[ \t]+$/, ""); gsub(/"/, "") }
NR == 1 {
    n = index($0, ";") ? NF : 0
    for (i = 1; i <= n; i++) {
        name = tolower($i)
        if (name == "blz") blz = i
        if (name == "kontonummer" || name == "ktonummer") konto = i
        if (name == "nachname") nachname = i
        if (name == "strasse") strasse = i
        if (name == "ort") ort = i
        if (name == "kommentar") kommentar = i
    }
    next
}
{
    gsub(/\t/, " ")
    b = blz ? $blz : ""
    if (b == "00000000") next
    print "CLIENT", (nachname ? $nachname : ""), (konto ? $konto : ""), b, \
          (strasse ? $strasse : ""), (ort ? $ort : ""), (kommentar ? $kommentar : ""), " "
}
