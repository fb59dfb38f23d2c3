"""What every Python test driver shares: the program's texts, spelled here and
nowhere else in the tests, one way of running the program, and one way of
reporting a table of cases.

The texts are given as str, as a UTF-8 terminal shows them; GBK and UTF8 hold
their bytes in each encoding the program writes, with the line ends it writes
after them.

A driver starts the program through run_program() (or, typing into it as a
person would, through terminal/terminal.py). It runs each case of its table
through run() (or reports a result it worked out itself through check()), and
ends with sys.exit(finish()). Each case is named on one line as it ends:
"NAME: ok", "NAME: FAILED, PROBLEM" or "NAME: left out, WHY"; the last line
counts them.
"""
import argparse
import collections
import contextlib
import os
import resource
import subprocess
import sys
import tempfile
import traceback

# ---- The texts ----

BANNER = (" *********矩阵 求逆********* \n"
          " *********Tarvimone********* \n"
          " https://matinv.example.org \n"
          "\n")
ASK_DIMENSION = " 请输入矩阵维数(输入0退出)： "
ROW_OPEN = " 输入第 "
ROW_CLOSE = "  行:  "
STEP_OPEN = " 第  "
STEP_CLOSE = " 步 "
RESULT_RULE = " ######################## "
RESULT_TITLE = " ##求逆结果： "
# The exact part (--exact), after each result block and closed by RESULT_RULE.
EXACT_TITLE = " ##精确结果： "
EXACT_DETERMINANT = " 行列式： "  # the determinant follows on its line
EXACT_INVERSE = " 逆矩阵： "
EXACT_ERROR = " 最大相对误差： "  # the largest relative error follows
EXACT_SINGULAR = " 矩阵不可逆 "
EXACT_DIMENSION_OPEN = " 维数大于 "  # not computed: the largest dimension follows
EXACT_DIMENSION_CLOSE = "，不作精确计算 "
APPROXIMATELY = "≈"  # before a value that is rounded
# The fraction part (--fractions), after the result block and the exact part,
# closed by RESULT_RULE; its steps' headings are the listing's, its inverse
# and determinant lines the exact part's.
FRACTIONS_TITLE = " ##分数步骤： "
TIMES = "×"  # a row multiplied, between the row and its factor
FRACTIONS_DIMENSION_CLOSE = "，不作分数计算 "  # after EXACT_DIMENSION_OPEN and the bound
NOTHING_TO_DO = " 本步无需变换 "  # a step without operations, in place of them and its matrix
ZERO_PIVOT = " （主元为 0） "  # after the operation that repairs a zero pivot
RELATION = " 原矩阵的行满足： "  # before how the typed rows make the zero row
DETERMINANT_PRODUCT = " 行列式 = "  # before the product of the pivots
USAGE_FIRST_LINE = " 用法： matinv [-e|--exact] [-f|--fractions] [-u|--utf8] [--latex 文件] [-h|-V]"
USAGE_FIRST_LINE_ENGLISH = (
    " Usage: matinv [-e|--exact] [-f|--fractions] [-u|--utf8] [--latex FILE] [-h|-V]")
# The messages: each is one line on standard error; where one shows a token,
# the token follows the text.
NOT_DIMENSION = " 不是有效的维数（应为整数）： "
TOO_LARGE = " 维数太大，内存最多容纳维数 "
DIMENSION_TOO_LONG = " 维数太长（超过 4096 字节） "
WRITE_FAILED = " 无法写入标准输出 "
OUT_OF_MEMORY = " 内存不足 "
READ_FAILED = " 无法读取标准输入 "


def row_prompt(k):
    """The prompt for row `k` (from 1), with its line end."""
    return "%s%d%s\n" % (ROW_OPEN, k, ROW_CLOSE)


def step_heading(k):
    """The first line of the listing of step `k` (the fraction part's from 0,
    the listing's from 1), with its line end."""
    return "%s%d%s\n" % (STEP_OPEN, k, STEP_CLOSE)


def exact_too_large(dimension_max):
    """The line of the exact part for a matrix past `dimension_max`, without its
    line end."""
    return "%s%d%s" % (EXACT_DIMENSION_OPEN, dimension_max, EXACT_DIMENSION_CLOSE)


def fractions_no_pivot(column):
    """The line of the fraction part for a singular matrix, without its line
    end."""
    return " 第 %d 列没有非零的主元，矩阵不可逆 " % column


def fractions_zero_row(row):
    """The line of the fraction part for a row whose left half is all zero,
    without its line end."""
    return " 第 %d 行的左半部分全为零，矩阵不可逆 " % row


def row_name(k):
    """Typed row `k` (from 1) as a relation names it."""
    return "第 %d 行" % k


def fractions_too_large(dimension_max):
    """The line of the fraction part for a matrix past `dimension_max`,
    without its line end."""
    return "%s%d%s" % (EXACT_DIMENSION_OPEN, dimension_max, FRACTIONS_DIMENSION_CLOSE)


def not_entry(row, column):
    """The message for an entry that is not a number, up to the token."""
    return " 第 %d 行第 %d 个数不是有效的数字： " % (row, column)


def entry_too_long(row, column):
    """The message for an entry whose token is past the bound, without its
    line end."""
    return " 第 %d 行第 %d 个数太长（超过 4096 字节） " % (row, column)


def ended_in_row(k):
    """The message for input that ends inside row `k`, without its line end."""
    return " 输入已结束，第 %d 行不完整 " % k


class Texts:
    """The texts as bytes in one encoding ("gbk" or "utf-8"). Those that end a
    line carry their line end, as the program writes them."""

    def __init__(self, encoding):
        self.encoding = encoding
        self.banner = self.encode(BANNER)
        self.ask_dimension = self.encode(ASK_DIMENSION)
        self.row_open = self.encode(ROW_OPEN)
        self.row_close = self.encode(ROW_CLOSE)
        self.result_rule = self.encode(RESULT_RULE + "\n")
        self.result_title = self.encode(RESULT_TITLE + "\n")
        self.exact_title = self.encode(EXACT_TITLE + "\n")
        self.exact_determinant = self.encode(EXACT_DETERMINANT)
        self.exact_inverse = self.encode(EXACT_INVERSE + "\n")
        self.exact_error = self.encode(EXACT_ERROR)
        self.exact_singular = self.encode(EXACT_SINGULAR + "\n")
        self.approximately = self.encode(APPROXIMATELY)
        self.fractions_title = self.encode(FRACTIONS_TITLE + "\n")
        self.times = self.encode(TIMES)
        self.nothing_to_do = self.encode(NOTHING_TO_DO + "\n")
        self.zero_pivot = self.encode(ZERO_PIVOT)
        self.relation = self.encode(RELATION)
        self.determinant_product = self.encode(DETERMINANT_PRODUCT)
        self.not_dimension = self.encode(NOT_DIMENSION)
        self.too_large = self.encode(TOO_LARGE)
        self.dimension_too_long = self.encode(DIMENSION_TOO_LONG + "\n")
        self.write_failed = self.encode(WRITE_FAILED + "\n")
        self.read_failed = self.encode(READ_FAILED + "\n")

    def encode(self, text):
        return text.encode(self.encoding)

    def row_prompt(self, k):
        return self.encode(row_prompt(k))

    def step_heading(self, k):
        return self.encode(step_heading(k))

    def exact_too_large(self, dimension_max):
        return self.encode(exact_too_large(dimension_max) + "\n")

    def fractions_no_pivot(self, column):
        return self.encode(fractions_no_pivot(column) + "\n")

    def fractions_zero_row(self, row):
        return self.encode(fractions_zero_row(row) + "\n")

    def row_name(self, k):
        return self.encode(row_name(k))

    def fractions_too_large(self, dimension_max):
        return self.encode(fractions_too_large(dimension_max) + "\n")

    def not_entry(self, row, column):
        return self.encode(not_entry(row, column))

    def entry_too_long(self, row, column):
        return self.encode(entry_too_long(row, column) + "\n")

    def ended_in_row(self, k):
        return self.encode(ended_in_row(k) + "\n")

    def message(self, text):
        """A message line: `text` (str) and its line end."""
        return self.encode(text + "\n")


GBK = Texts("gbk")
UTF8 = Texts("utf-8")

# ---- Running the program ----

DEADLINE = 20  # seconds a run may take, unless its driver says otherwise

# Where a standard stream goes, beside an open file or subprocess.DEVNULL:
PIPE = subprocess.PIPE  # a pipe, read to its end
FILE = "a file"  # a temporary file
FULL = "a full disk"  # /dev/full, where every write fails
GONE = "a pipe whose reader reads 16 bytes and leaves"  # standard output only

Ran = collections.namedtuple("Ran", "status stdout stderr")


def run_program(command, data=b"", stdin=PIPE, stdout=PIPE, stderr=PIPE, env=None,
                preexec_fn=None, timeout=DEADLINE):
    """Runs `command` (the program, then its arguments) to its end and returns
    Ran(status, stdout, stderr): the exit status, or None when the run took
    more than `timeout` seconds and was stopped; and the bytes that reached
    standard output and standard error where they went to PIPE or FILE (the
    reader's, for GONE), else b"".

    `data` is standard input, through a pipe (PIPE) or a temporary file
    (FILE); `stdin` may instead be an open file or a descriptor, read from
    where it stands. With GONE standard input is to be a file. `env` is the
    environment (this process's when None); `preexec_fn` runs in the child
    before the program starts, address_space_limit's for one."""
    with contextlib.ExitStack() as files:
        def opened(where):
            if where == FILE:
                return files.enter_context(tempfile.TemporaryFile())
            if where == FULL:
                return files.enter_context(open("/dev/full", "wb"))
            return PIPE if where == GONE else where

        if stdin == FILE:
            stdin = opened(FILE)
            stdin.write(data)
            stdin.seek(0)
        out, err = opened(stdout), opened(stderr)
        process = subprocess.Popen(command, stdin=stdin, stdout=out, stderr=err, env=env,
                                   preexec_fn=preexec_fn)
        reader_got = b""
        if stdout == GONE:
            reader_got = process.stdout.read(16)
            process.stdout.close()
        try:
            piped = process.communicate(data if stdin == PIPE else None, timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            return Ran(None, b"", b"")

        def written(where, stream, piped):
            if where == FILE:
                stream.seek(0)
                return stream.read()
            return reader_got if where == GONE else piped or b""
        return Ran(process.returncode, written(stdout, out, piped[0]),
                   written(stderr, err, piped[1]))


def address_space_limit(limit):
    """A preexec_fn that limits the program's address space to `limit`
    bytes, as `ulimit -v` does."""
    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return limited


# ---- Reporting a table of cases ----

_counts = {"passed": 0, "failed": 0, "left out": 0}


def check(name, problem):
    """Reports case `name`: passed when `problem` is None, else failed, with
    `problem` saying what went wrong. Returns whether it passed."""
    if problem is None:
        print("%s: ok" % name, flush=True)
        _counts["passed"] += 1
        return True
    print("%s: FAILED, %s" % (name, str(problem).replace("\n", "\n    ")), flush=True)
    _counts["failed"] += 1
    return False


def run(name, case, *arguments):
    """Runs case(*arguments) and reports it as `name`: it fails when it raises,
    through expect() or any other fault of the program or the case. Returns
    whether it passed."""
    try:
        case(*arguments)
    except AssertionError as problem:
        return check(name, problem)
    except Exception as fault:  # whatever else goes wrong fails the case, not the table
        return check(name, "%s\n%s" % (repr(fault), traceback.format_exc().rstrip()))
    return check(name, None)


def leave_out(name, why):
    """Reports case `name` as not run here, and why."""
    print("%s: left out, %s" % (name, why), flush=True)
    _counts["left out"] += 1


def finish():
    """Prints the count of cases passed, failed and left out; returns the
    driver's exit status, 1 when any case failed and else 0."""
    print(", ".join("%d %s" % (n, what) for what, n in _counts.items()))
    return 1 if _counts["failed"] else 0


def name_of(case):
    """A case function's name as words: paste_with_a_typo -> paste with a typo."""
    return case.__name__.replace("_", " ")


def expect(condition, what):
    """Fails the running case, saying `what`, unless `condition` holds."""
    if not condition:
        raise AssertionError(what)


def expect_equal(actual, expected, what):
    """Fails the running case unless `actual` equals `expected`; names `what`
    and shows both, or for texts (bytes or str) where the two part."""
    if actual == expected:
        return
    if not isinstance(actual, (bytes, str)) or type(actual) is not type(expected):
        raise AssertionError("%s: %r, expected %r" % (what, actual, expected))
    at = next((i for i, (a, e) in enumerate(zip(actual, expected)) if a != e),
              min(len(actual), len(expected)))
    raise AssertionError("%s: %d long, expected %d; they part at %d:\n"
                         "actual   ...%r\nexpected ...%r"
                         % (what, len(actual), len(expected), at,
                            actual[max(0, at - 40):at + 80], expected[max(0, at - 40):at + 80]))


def differential_arguments(description, count, exact_count):
    """The command line of a differential test: PROGRAM [--exact]
    [--fractions] [--count N] [--seed S] [--jobs J], with PROGRAM made
    absolute and N by default `count`, or with --exact or --fractions
    `exact_count`; exits with status 2 when PROGRAM is not an executable."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("program")
    parser.add_argument("--exact", action="store_true",
                        help="check the exact part too, on inputs made for it")
    parser.add_argument("--fractions", action="store_true",
                        help="check the exact part and the fraction part, on inputs "
                             "with typed fractions")
    parser.add_argument("--count", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    if args.count is None:
        args.count = exact_count if args.exact or args.fractions else count
    args.program = os.path.abspath(args.program)
    if not os.access(args.program, os.X_OK):
        print("not an executable: %s" % args.program, file=sys.stderr)
        sys.exit(2)
    return args
