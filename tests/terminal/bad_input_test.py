"""At a terminal a typo costs at most the row being typed, and Ctrl-D ends
the input as in any console tool: after a partial line it hands the line
over, on an empty line it ends the input. Each case runs at a GBK terminal
and again at a UTF-8 one, whose messages are UTF-8 too.

Usage: bad_input_test.py PROGRAM
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import suite  # noqa: E402
from suite import expect, expect_equal  # noqa: E402
from terminal import CTRL_D, QUIT, Terminal, environment, run_at_each_terminal  # noqa: E402


def bad_dimension_is_named_and_asked_again(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("2.5 and the rest of the line\n")
    t.wait_for(texts.message(suite.NOT_DIMENSION + "2.5") + texts.ask_dimension)
    t.type("1\n")
    t.wait_for(texts.row_prompt(1))
    t.type("4\n")
    t.wait_for(b"0.25   \n" + texts.result_rule)
    t.wait_for(texts.ask_dimension)


def byte_order_mark_after_a_typo_is_part_of_a_token(t, texts):
    # Dropping what was typed ahead starts no new input: a byte-order mark is
    # skipped at the very start only.
    t.wait_for(texts.ask_dimension)
    t.type("x\n")
    t.wait_for(texts.message(suite.NOT_DIMENSION + "x") + texts.ask_dimension)
    t.type(b"\xef\xbb\xbf1\n")
    t.wait_for(texts.message(suite.NOT_DIMENSION + "<U+FEFF>1") + texts.ask_dimension)


def typo_in_a_row_keeps_the_rows_before_it(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("2\n")
    t.wait_for(texts.row_prompt(1))
    t.type("1 2\n")
    t.wait_for(texts.row_prompt(2))
    t.type("3 4x 5\n")
    t.wait_for(texts.message(suite.not_entry(2, 2) + "4x") + texts.row_prompt(2))
    t.type("3 4\n")
    t.wait_for(b"-2   1   \n1.5   -0.5   \n")
    t.wait_for(texts.ask_dimension)


def dimension_too_large_is_asked_again(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("2000000000\n")
    screen = t.wait_for(texts.ask_dimension)
    expect(re.search(re.escape(texts.too_large) + b"[0-9]+\n" + re.escape(texts.ask_dimension),
                     screen), "no message naming the largest dimension: %r" % screen)


def end_of_input_at_the_prompt_ends_on_a_fresh_line(t, texts):
    t.wait_for(texts.ask_dimension)


def end_of_input_inside_a_matrix_names_the_row(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("2\n1 2\n")
    t.wait_for(texts.row_prompt(2))


def ctrl_d_twice_after_a_dimension_ends_the_input(t, texts):
    # As printf 2 | matinv: the row prompt, then the row is incomplete.
    t.wait_for(texts.ask_dimension)


def ctrl_d_twice_after_a_partial_row_ends_it_on_a_line_of_its_own(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("2\n")
    t.wait_for(texts.row_prompt(1))


def a_typo_handed_over_by_ctrl_d_is_told_on_a_line_of_its_own(t, texts):
    t.wait_for(texts.ask_dimension)


def a_token_past_the_bound_is_told_and_asked_again(t, texts):
    # A terminal's line holds at most 4095 bytes; Ctrl-D hands over each part.
    t.wait_for(texts.ask_dimension)
    t.type(b"1" * 4000 + CTRL_D)
    t.type(b"1" * 4000 + CTRL_D)
    t.wait_for(b"\n" + texts.dimension_too_long + texts.ask_dimension)


# Each case, what is typed last, the exit status the program then ends with,
# and what the screen shows past all that the case waited for (None: not
# looked at).
CASES = [
    (bad_dimension_is_named_and_asked_again, QUIT, 0, None),
    (byte_order_mark_after_a_typo_is_part_of_a_token, QUIT, 0, None),
    (typo_in_a_row_keeps_the_rows_before_it, QUIT, 0, None),
    (dimension_too_large_is_asked_again, "-1\n", 0, None),
    (end_of_input_at_the_prompt_ends_on_a_fresh_line, CTRL_D, 0, b"\n"),
    (end_of_input_inside_a_matrix_names_the_row, CTRL_D, 1, lambda texts: texts.ended_in_row(2)),
    (ctrl_d_twice_after_a_dimension_ends_the_input, b"2" + CTRL_D + CTRL_D, 1,
     lambda texts: texts.row_prompt(1) + texts.ended_in_row(1)),
    (ctrl_d_twice_after_a_partial_row_ends_it_on_a_line_of_its_own, b"1" + CTRL_D + CTRL_D, 1,
     lambda texts: b"\n" + texts.ended_in_row(1)),
    (a_typo_handed_over_by_ctrl_d_is_told_on_a_line_of_its_own, b"x" + CTRL_D + CTRL_D, 0,
     lambda texts: b"\n" + texts.message(suite.NOT_DIMENSION + "x") + texts.ask_dimension + b"\n"),
    (a_token_past_the_bound_is_told_and_asked_again, QUIT, 0, None),
]


def a_message_sent_elsewhere_starts_with_no_line_end(program):
    # Standard error in a pipe shows nothing after the typing: no line to end.
    with Terminal(program, env=environment({"LC_ALL": "C.UTF-8"}),
                  stderr=subprocess.PIPE) as t:
        t.wait_for(suite.UTF8.ask_dimension)
        t.type("2\n")
        t.wait_for(suite.UTF8.row_prompt(1))
        t.type(b"1" + CTRL_D + CTRL_D)
        expect(t.finish() == 1, "status 1")
        expect_equal(t.process.stderr.read(), suite.GBK.ended_in_row(1), "standard error")


if __name__ == "__main__":
    run_at_each_terminal(sys.argv[1], CASES)
    suite.run(suite.name_of(a_message_sent_elsewhere_starts_with_no_line_end),
              a_message_sent_elsewhere_starts_with_no_line_end, sys.argv[1])
    sys.exit(suite.finish())
