#!/bin/sh
# The documents of the transcripts in tests/transcripts/latex/ (CASE.tex,
# which the transcript tests hold to the program's bytes) compile with
# xelatex and ctex, and their PDFs carry the operations, the fractions and
# the lines a student reads. Skipped (status 77) where xelatex or pdftotext
# is missing: apt-get install texlive-xetex texlive-lang-chinese
# poppler-utils.
#
# Usage: latex_test.sh TRANSCRIPTS/latex
for tool in xelatex pdftotext; do
    if ! command -v $tool >/dev/null; then
        echo "skipped: $tool is missing (texlive-xetex texlive-lang-chinese poppler-utils)"
        exit 77
    fi
done
cases=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check CASE TEXT...: CASE.tex compiles without an error or a line too wide
# for the page, and its PDF's text, blanks and line ends as one blank each,
# holds every TEXT. A fraction's text reads as its numerator and its
# denominator, one after the other.
check() {
    name=$1 before=$failed
    shift
    cp "$cases/$name.tex" "$work/$name.tex"
    if ! (cd "$work" && xelatex -interaction=nonstopmode -halt-on-error "$name.tex" >/dev/null); then
        echo "FAIL $name: xelatex failed"
        grep '^!' -A3 "$work/$name.log"
        failed=1
        return
    fi
    if grep -q 'Overfull \\hbox' "$work/$name.log"; then
        echo "FAIL $name: a line is wider than the page"
        grep 'Overfull \\hbox' "$work/$name.log"
        failed=1
    fi
    pdftotext "$work/$name.pdf" - | tr -s ' \n' '  ' >"$work/$name.txt"
    for text; do
        if ! grep -qF -- "$text" "$work/$name.txt"; then
            echo "FAIL $name: no \"$text\" in the PDF"
            failed=1
        fi
    done
    [ "$failed" = "$before" ] && echo "ok   $name"
}

#     case              what the PDF holds
check worksheet         题目 求下列各矩阵的逆矩阵 第3题 解答 'r2 −2r1' 'r3 +2r2' 'r3 −r1' \
                        'r1 +r2' （主元为 0） 'r1 − 2 r3' 'r2 ×(−1)' \
                        '|A| = 1 × 1 × (−1) = −1' '|A| = 1 × (−1) × 2 = −2' \
                        原矩阵的行满足：2 'r1 − r2 = 0' '|A| = 0'
check one_by_one        'r1 × ( − 4 )' '|A| = − 43'
check too_wide          矩阵太宽，一页排不下，消元步骤从略 逆矩阵 '38783 35872' '|A| = 71744'
check beyond_fractions  维数大于 20，消元步骤从略 '10 11 19 22' '|A| = 22'
exit $failed
