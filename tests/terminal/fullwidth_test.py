"""Numbers typed with a Chinese input method left in full-width mode: at a
UTF-8 terminal the person types UTF-8, at a GBK terminal GBK. A full-width
row gives the inverse of its ASCII twin; a message shows what was typed as
the terminal can show it, and nothing that would drive the terminal.

Usage: fullwidth_test.py PROGRAM
"""
import sys
import unittest

from terminal import Terminal, environment

PROGRAM = None


class FullWidthAtAUtf8Terminal(unittest.TestCase):
    LOCALE = {"LC_ALL": "C.UTF-8"}
    ENCODING = "utf-8"

    def setUp(self):
        self.term = Terminal(PROGRAM, env=environment(self.LOCALE))
        self.ask_dimension = " 请输入矩阵维数(输入0退出)： ".encode(self.ENCODING)

    def tearDown(self):
        if self.term.process.poll() is None:
            self.term.process.kill()
            self.term.process.wait()

    def type(self, text):
        self.term.type(text.encode(self.ENCODING))

    def row_prompt(self, k):
        return (" 输入第 %d  行:  \n" % k).encode(self.ENCODING)

    def bad_entry(self, row, column, shown):
        """The message about an entry, `shown` already in bytes."""
        return (" 第 %d 行第 %d 个数不是有效的数字： " % (row, column)).encode(
            self.ENCODING) + shown + b"\n"

    def test_full_width_rows_give_the_inverse_of_their_ascii_twin(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        self.type("２\n")
        t.wait_for(self.row_prompt(1))
        self.type("１　２\n")
        t.wait_for(self.row_prompt(2))
        self.type("＋３．０\u3000４Ｅ０\n")
        t.wait_for(b"-2   1   \n1.5   -0.5   \n")
        t.wait_for(self.ask_dimension)
        self.type("０\n")
        self.assertEqual(t.finish(), 0)

    def test_a_message_shows_the_full_width_comma_as_typed(self):
        t = self.term
        t.wait_for(self.ask_dimension)
        self.type("1\n")
        t.wait_for(self.row_prompt(1))
        self.type("１，５\n")
        t.wait_for(self.bad_entry(1, 1, "１，５".encode(self.ENCODING)) + self.row_prompt(1))
        self.type("4\n")
        t.wait_for(b"0.25   \n")
        t.wait_for(self.ask_dimension)
        self.type("0\n")
        self.assertEqual(t.finish(), 0)

    def test_a_control_sequence_reaches_the_screen_as_question_marks(self):
        # C2 9B is CSI to a UTF-8 terminal and a valid pair to a GBK one.
        t = self.term
        t.wait_for(self.ask_dimension)
        t.type(b"1\n")
        t.wait_for(self.row_prompt(1))
        t.type(b"1\xc2\x9b2J\x1b[2J\n")
        t.wait_for(self.bad_entry(1, 1, b"1?2J?[2J") + self.row_prompt(1))
        t.type(b"0\n0\n")
        self.assertEqual(t.finish(), 0)


class FullWidthAtAGbkTerminal(FullWidthAtAUtf8Terminal):
    LOCALE = {"LC_ALL": "C"}
    ENCODING = "gbk"


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
