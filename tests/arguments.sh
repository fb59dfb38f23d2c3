#!/bin/sh
# The command line, one case a line: --help (-h) and --version (-V) are
# answered on standard output with status 0, the usage in Chinese under a zh
# locale and in English under any other; any other argument is named on
# standard error with a pointer to --help, in the usage's language, status 2,
# and nothing on standard output. --exact (-e) and --fractions (-f) beside
# them change nothing, --utf8 (-u) only the encoding; short options go
# together and -- ends them. A matrix waits on standard input in every case,
# and none of them may read it. (What --exact and --fractions do is in the
# transcripts.)
# Usage: arguments.sh PROGRAM VERSION [--full-output]
# With --full-output, also an answer that cannot be written (/dev/full).
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The expected texts are written here in UTF-8; the program writes GBK to
# files.
gbk() { iconv -f UTF-8 -t GBK; }

gbk >"$work/usage" <<'END'
 用法： matinv [-e|--exact] [-f|--fractions] [-u|--utf8] [--latex 文件] [-h|-V]
 用高斯-约当消元法求方阵的逆矩阵，并列出消元的每一步。
 先输入维数 n，再输入矩阵的 n 行，每行 n 个数；维数为 0 或负数时退出。
 输入：数与数之间用空格或换行分隔，换行不代表一行结束。
   维数是整数；矩阵的数是十进制数（如 3、-0.5、2.5e3）或分数（如 1/3、-2/5，
   中间不留空格）。也可读入全角数字和符号、各种 Unicode 空格、减号 U+2212、
   U+FE63 和 U+2010 至 U+2013、斜线 U+2044 和 U+2215、单独的分数字符（如
   U+00BD，即 1/2）、开头的字节顺序标记，以及 GBK 编码的文件。
   在终端输入有误时重新询问；从文件或管道读入时有误即退出。
   按 Ctrl-D 结束输入（Windows 上先按 Ctrl-Z 再按回车）。
 选项（短选项可以连写，如 -ef；-- 表示选项结束）：
   -e, --exact      另列精确的行列式、分数形式的逆矩阵和最大相对误差
                    （|结果 - 精确值| 的最大值除以 |精确值| 的最大值），
                    限于维数不超过 100、每个数不超过 8192 位、总共不超过 16 MiB
   -f, --fractions  另列用分数逐步消元的过程，每步写明行变换（如 r2 - 3r1），
                    限于维数不超过 20、每个数不超过 4096 位
   -u, --utf8       文件和管道也得到 UTF-8 而非 GBK，如 matinv -u | less
   --latex 文件     另写 LaTeX 文档（UTF-8，可用 xelatex 排版）：题目与逐步解答
   -h, --help       显示本说明；-V, --version  显示版本
 退出状态：0 维数为 0 或负数，或在维数提示处输入结束；1 从文件或管道
   读入的输入有误、输入在矩阵中途结束、无法读取标准输入或写入标准输出及文档、
   内存不足；2 无法识别的参数
END
cat >"$work/usage_english" <<'END'
 Usage: matinv [-e|--exact] [-f|--fractions] [-u|--utf8] [--latex FILE] [-h|-V]
 Inverts a square matrix by Gauss-Jordan elimination, showing every step.
 Type the dimension n, then n rows of n numbers; a dimension of 0 or less ends.
 Input: numbers are parted by blanks or line ends; a line end ends no row.
   The dimension is an integer, an entry a decimal (3, -0.5, 2.5e3) or a
   fraction (1/3, -2/5, no blanks inside). Also read: full-width forms, any
   Unicode space, minus signs U+2212, U+FE63, U+2010 to U+2013, slashes U+2044
   and U+2215, vulgar fractions alone (U+00BD), a byte-order mark, GBK files.
   At a terminal a typo is asked again; from a file or a pipe it ends the run.
   Ctrl-D ends the input (on Windows Ctrl-Z, then Enter).
 Options (short ones go together, as in -ef; -- ends them):
   -e, --exact      also the exact determinant and inverse and the largest
                    relative error max |result - exact| / max |exact|, up to
                    a dimension of 100 and numbers of 8192 bits (16 MiB in all)
   -f, --fractions  also the elimination again in fractions, each row operation
                    named (r2 - 3r1), up to a dimension of 20, 4096-bit numbers
   -u, --utf8       UTF-8 in files and pipes too (else GBK): matinv -u | less
   --latex FILE     also FILE, a LaTeX worksheet with its worked solutions
   -h, --help       show this help;  -V, --version  show the version
 Exit status: 0 at a dimension of 0 or less, or the end of input at its prompt;
   1 unusable input from a file or a pipe, the input ending inside a matrix,
   input unreadable, output unwritable or no memory left; 2 an unknown argument
END
echo "matinv $version" >"$work/version"
# The message that refuses an argument, in Chinese and in English: refused
# NAME ARGUMENT.
refused() { echo " 无法识别的参数： $2 （用法见 matinv --help） " | gbk >"$work/refused_$1"; }
refused_english() { echo " unknown argument: $2 (see matinv --help) " >"$work/refused_$1"; }
refused verbose --verbose
refused v -v
refused_english v_english -v
refused matrix matrix.txt
refused extra extra
refused_english extra_english extra
refused exactly --exactly
refused_english exactly_english --exactly
refused_english x_in_group -x
refused_english e_after_end -e
refused_english empty "''"
refused_english dash -
refused_english dashes --
refused_english group_with_dash -e-x
refused_english utf8_misspelt --utf-8
refused_english fraction --fraction
refused_english latex --latex
refused_english latex_empty --latex=
refused_english latex_misspelt --latexx
iconv -f GBK -t UTF-8 "$work/usage" >"$work/usage_utf8"

# in_locale LOCALE COMMAND...: runs COMMAND with LC_ALL=LOCALE and no other
# locale variable, or with none at all when LOCALE is "-".
in_locale() {
    locale=$1
    shift
    if [ "$locale" = - ]; then
        env -u LANG -u LANGUAGE -u LC_CTYPE -u LC_MESSAGES -u LC_ALL "$@"
    else
        env -u LANG -u LANGUAGE -u LC_CTYPE -u LC_MESSAGES LC_ALL="$locale" "$@"
    fi
}

# check NAME LOCALE STATUS STDOUT STDERR ARGUMENT...: runs the program with
# the arguments under LOCALE (as for in_locale) and compares its exit status,
# standard output with the file STDOUT and standard error with the file
# STDERR.
check() {
    name=$1 locale=$2 status=$3 out=$4 err=$5
    shift 5
    printf '1\n4\n0\n' | in_locale "$locale" "$program" "$@" >"$work/out" 2>"$work/err"
    actual=$?
    if [ "$actual" != "$status" ] || ! cmp -s "$out" "$work/out" || ! cmp -s "$err" "$work/err"
    then
        echo "FAIL $name: status $actual, expected $status; standard output, then error:"
        iconv -f GBK -t UTF-8 "$work/out" | head -5
        iconv -f GBK -t UTF-8 "$work/err"
        failed=1
    else
        echo "ok   $name"
    fi
}

#     name               locale      status stdout                 stderr          arguments
check help               zh_CN.UTF-8 0 "$work/usage"         /dev/null       --help
check short_help         zh_CN.UTF-8 0 "$work/usage"         /dev/null       -h
check help_in_taiwan     zh_TW.Big5  0 "$work/usage"         /dev/null       --help
check help_under_C       C           0 "$work/usage_english" /dev/null       --help
check help_under_POSIX   POSIX       0 "$work/usage_english" /dev/null       -h
check help_no_locale     -           0 "$work/usage_english" /dev/null       --help
check help_in_english    en_US.UTF-8 0 "$work/usage_english" /dev/null       --help
check version            C           0 "$work/version"       /dev/null       --version
check short_version      zh_CN.UTF-8 0 "$work/version"       /dev/null       -V
check first_of_two_known C           0 "$work/version"       /dev/null       --version --help
check first_short_of_two zh_CN.UTF-8 0 "$work/usage"         /dev/null       -h -V
check unknown_option     zh_CN.UTF-8 2 /dev/null "$work/refused_verbose"      --verbose
check lower_case_v       zh_CN.UTF-8 2 /dev/null "$work/refused_v"            -v
check unknown_under_C    C           2 /dev/null "$work/refused_v_english"    -v
check unknown_no_locale  -           2 /dev/null "$work/refused_v_english"    -v
check unknown_in_english en_US.UTF-8 2 /dev/null "$work/refused_v_english"    -v
check stray_word         zh_CN.UTF-8 2 /dev/null "$work/refused_matrix"       matrix.txt
check word_after_help    zh_CN.UTF-8 2 /dev/null "$work/refused_extra"        --help extra
check word_after_help_en C           2 /dev/null "$work/refused_extra_english" --help extra
check help_after_exact   zh_CN.UTF-8 0 "$work/usage"         /dev/null       --exact --help
check version_after_e    C           0 "$work/version"       /dev/null       -e --version
check exact_misspelt     zh_CN.UTF-8 2 /dev/null "$work/refused_exactly"      --exactly
check exact_misspelt_en  C           2 /dev/null "$work/refused_exactly_english" --exactly
check exact_with_a_word  zh_CN.UTF-8 2 /dev/null "$work/refused_extra"        -e extra
check grouped_e_h        zh_CN.UTF-8 0 "$work/usage"         /dev/null       -eh
check grouped_h_e        C           0 "$work/usage_english" /dev/null       -he
check grouped_e_V        C           0 "$work/version"       /dev/null       -eV
check grouped_u_h        zh_CN.UTF-8 0 "$work/usage_utf8"    /dev/null       -uh
check long_utf8_help     zh_CN.UTF-8 0 "$work/usage_utf8"    /dev/null       --utf8 --help
check unknown_in_group   C           2 /dev/null "$work/refused_x_in_group"   -ex
check dash_in_group      C           2 /dev/null "$work/refused_group_with_dash" -e-x
check end_of_options     C           0 "$work/version"       /dev/null       -V --
check option_after_end   C           2 /dev/null "$work/refused_e_after_end"  -- -e
check empty_argument     C           2 /dev/null "$work/refused_empty"        ""
check lone_dash          C           2 /dev/null "$work/refused_dash"         -
check end_of_options_twice C         2 /dev/null "$work/refused_dashes"       -- --
check utf8_misspelt      C           2 /dev/null "$work/refused_utf8_misspelt" --utf-8
check fractions_help     zh_CN.UTF-8 0 "$work/usage"         /dev/null       --fractions --help
check grouped_e_f_V      C           0 "$work/version"       /dev/null       -efV
check fraction_misspelt  C           2 /dev/null "$work/refused_fraction"     --fraction
check latex_without_file C           2 /dev/null "$work/refused_latex"        --latex
check latex_empty_file   C           2 /dev/null "$work/refused_latex_empty"  --latex=
check latex_misspelt     C           2 /dev/null "$work/refused_latex_misspelt" --latexx
check latex_after_end    C           2 /dev/null "$work/refused_latex"        -- --latex x
check latex_takes_a_dash C           0 "$work/version"       /dev/null       --latex -x --version
check latex_then_help    zh_CN.UTF-8 0 "$work/usage"         /dev/null       --latex "$work/doc" -h
check latex_joined_help  C           0 "$work/usage_english" /dev/null       --latex="$work/doc" -h
# An answer asked for ends the run before the dialogue: no document.
if [ -e "$work/doc" ]; then
    echo "FAIL latex_then_help: the document was written"
    failed=1
fi

# --utf8 through a pipe: the dialogue's and the messages' bytes are the GBK
# ones in UTF-8, and without it they stay GBK.
printf '2\n1 2\n3 4\n0\nx\n' >"$work/matrix"
"$program" <"$work/matrix" >"$work/gbk_out" 2>"$work/gbk_err"
"$program" -u <"$work/matrix" >"$work/utf8_out" 2>"$work/utf8_err"
if iconv -f GBK -t UTF-8 "$work/gbk_out" | cmp -s - "$work/utf8_out" &&
    iconv -f GBK -t UTF-8 "$work/gbk_err" | cmp -s - "$work/utf8_err" &&
    ! cmp -s "$work/gbk_out" "$work/utf8_out"; then
    echo "ok   utf8_through_a_pipe"
else
    echo "FAIL utf8_through_a_pipe"
    failed=1
fi

if [ "$3" = --full-output ]; then
    "$program" --version >/dev/full 2>"$work/err"
    actual=$?
    echo " 无法写入标准输出 " | gbk >"$work/expected"
    if [ "$actual" = 1 ] && cmp -s "$work/expected" "$work/err"; then
        echo "ok   version_to_a_full_disk"
    else
        echo "FAIL version_to_a_full_disk: status $actual"
        failed=1
    fi
fi
exit $failed
