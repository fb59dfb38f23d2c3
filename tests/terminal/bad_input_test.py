"""At a terminal a typo costs at most the row being typed. Each case runs at
a GBK terminal and again at a UTF-8 one, whose messages are UTF-8 too.

Usage: bad_input_test.py PROGRAM
"""
import re
import sys
import unittest

from terminal import Terminal, environment

PROGRAM = None


class TypoAtTheTerminal(unittest.TestCase):
    LOCALE = {"LC_ALL": "C"}
    ENCODING = "gbk"

    def setUp(self):
        self.term = Terminal(PROGRAM, env=environment(self.LOCALE))
        self.ask_dimension = " 请输入矩阵维数(输入0退出)： ".encode(self.ENCODING)

    def row_prompt(self, k):
        return (" 输入第 %d  行:  \n" % k).encode(self.ENCODING)

    def message(self, text):
        return (text + "\n").encode(self.ENCODING)

    def tearDown(self):
        if self.term.process.poll() is None:
            self.term.process.kill()
            self.term.process.wait()

    def test_bad_dimension_is_named_and_asked_again(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        t.type("2.5 and the rest of the line\n")
        t.wait_for(self.message(" 不是有效的维数（应为整数）： 2.5") + self.ask_dimension)
        t.type("1\n")
        t.wait_for(self.row_prompt(1))
        t.type("4\n")
        t.wait_for(b"0.25   \n" + " ######################## \n".encode(self.ENCODING))
        t.wait_for(self.ask_dimension)
        t.type("0\n")
        self.assertEqual(t.finish(), 0)

    def test_byte_order_mark_after_a_typo_is_part_of_a_token(self):
        # Dropping what was typed ahead starts no new input: a byte-order
        # mark is skipped at the very start only.
        t = self.term
        t.wait_for(self.ask_dimension)
        t.type("x\n")
        t.wait_for(self.message(" 不是有效的维数（应为整数）： x") + self.ask_dimension)
        t.type(b"\xef\xbb\xbf1\n")
        t.wait_for(self.message(" 不是有效的维数（应为整数）： ?1") + self.ask_dimension)
        t.type("0\n")
        self.assertEqual(t.finish(), 0)

    def test_typo_in_a_row_keeps_the_rows_before_it(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        t.type("2\n")
        t.wait_for(self.row_prompt(1))
        t.type("1 2\n")
        t.wait_for(self.row_prompt(2))
        t.type("3 4x 5\n")
        t.wait_for(self.message(" 第 2 行第 2 个数不是有效的数字： 4x") + self.row_prompt(2))
        t.type("3 4\n")
        t.wait_for(b"-2   1   \n1.5   -0.5   \n")
        t.wait_for(self.ask_dimension)
        t.type("0\n")
        self.assertEqual(t.finish(), 0)

    def test_dimension_too_large_is_asked_again(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        t.type("2000000000\n")
        screen = t.wait_for(self.ask_dimension)
        t.type("-1\n")
        self.assertEqual(t.finish(), 0)
        too_large = " 维数太大，内存最多容纳维数 ".encode(self.ENCODING)
        self.assertRegex(screen,
                         re.escape(too_large) + b"[0-9]+\n" + re.escape(self.ask_dimension))

    def test_end_of_input_at_the_prompt_ends_on_a_fresh_line(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        t.end_input()
        self.assertEqual(t.finish(), 0)
        self.assertEqual(t.screen[t.seen:], b"\n")

    def test_end_of_input_inside_a_matrix_names_the_row(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        t.type("2\n1 2\n")
        t.wait_for(self.row_prompt(2))
        t.end_input()
        self.assertEqual(t.finish(), 1)
        self.assertEqual(t.screen[t.seen:], self.message(" 输入已结束，第 2 行不完整 "))


class TypoAtAUtf8Terminal(TypoAtTheTerminal):
    LOCALE = {"LC_ALL": "C.UTF-8"}
    ENCODING = "utf-8"


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
