#!/bin/sh
# The command line, one case a line: --help and --version are answered on
# standard output with status 0, beside --exact or not; any other argument is
# named on standard error with a pointer to --help, status 2, and nothing on
# standard output. A matrix waits on standard input in every case, and none of
# them may read it. (What --exact does is in the transcripts.)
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
 用法： matinv [-e | --exact] [--help | --version]

 用高斯-约当消元法求方阵的逆矩阵，并列出消元的每一步。
 先输入维数 n，再输入矩阵的 n 行，每行 n 个数；维数为 0 或负数时退出。

 输入：
   数与数之间用空格或换行分隔，换行不代表一行结束。
   维数是整数；矩阵的数是十进制数，如 3、-0.5、2.5e3（小数点用 .）。
   在终端输入有误时重新询问；从文件或管道读入时有误即退出。

 选项：
   -e, --exact  每个结果之后，列出按所输入的数精确算出的行列式与逆矩阵（分数）
                和最大相对误差：结果与精确逆矩阵之差的最大绝对值，除以精确
                逆矩阵元素的最大绝对值；矩阵不可逆时写明“矩阵不可逆”
   --help       显示本说明
   --version    显示版本

 退出状态：
   0  维数为 0 或负数，或在维数提示处输入结束
   1  从文件或管道读入的输入有误、输入在矩阵中途结束、
      无法读取标准输入或写入标准输出、内存不足
   2  无法识别的参数
END
echo "matinv $version" >"$work/version"
refused() { echo " 无法识别的参数： $1 （用法见 matinv --help） " | gbk >"$work/refused_$1"; }
refused --verbose
refused matrix.txt
refused extra
refused --exactly

# check NAME STATUS STDOUT STDERR ARGUMENT...: runs the program with the
# arguments and compares its exit status, standard output with the file
# STDOUT and standard error with the file STDERR.
check() {
    name=$1 status=$2 out=$3 err=$4
    shift 4
    printf '1\n4\n0\n' | "$program" "$@" >"$work/out" 2>"$work/err"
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

check help                0 "$work/usage"   /dev/null --help
check version             0 "$work/version" /dev/null --version
check first_of_two_known  0 "$work/version" /dev/null --version --help
check unknown_option      2 /dev/null "$work/refused_--verbose" --verbose
check stray_word          2 /dev/null "$work/refused_matrix.txt" matrix.txt
check word_after_help     2 /dev/null "$work/refused_extra" --help extra
check help_after_exact    0 "$work/usage"   /dev/null --exact --help
check version_after_short 0 "$work/version" /dev/null -e --version
check exact_misspelt      2 /dev/null "$work/refused_--exactly" --exactly
check exact_with_a_word   2 /dev/null "$work/refused_extra" -e extra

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
