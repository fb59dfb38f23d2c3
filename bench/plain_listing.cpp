// The yardstick for the listing's speed: the same dialogue written the plain
// way, with std::cin, std::cout and std::endl, for well-formed input only.
// It shares the program's texts and arithmetic, so that bench/run.sh can
// check that both write the same bytes before it sets their times side by
// side; what differs is how the text is made and written.
#include "engine/engine.h"
#include "text/texts.h"

#include <iostream>

namespace {

void write_line(Text id) {
    std::cout << text_in(id, ENCODING_GBK) << std::endl;
}

// The whole augmented matrix after pivot column `step`, tiny values stored
// as zeros first; each value in the stream's default format.
void list_step(Matrix& m, int n, int step) {
    std::cout << text_in(TEXT_STEP_OPEN, ENCODING_GBK) << step
              << text_in(TEXT_STEP_CLOSE, ENCODING_GBK) << std::endl;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 2 * n; ++j) {
            if (is_tiny(m[i][j]))
                m[i][j] = 0.0f;
            std::cout << m[i][j] << "   ";
            if (j == n - 1)
                std::cout << "  |  ";
        }
        std::cout << std::endl;
    }
    std::cout << std::endl;
}

// Forward and backward elimination, then each row divided by its diagonal.
void invert(Matrix& m, int n) {
    int step = 0;
    for (int i = 1; i < n; ++i) {
        const int a = i - 1;
        if (is_tiny(m[a][a])) {
            int r = a + 1;
            while (r <= n - 2 && !is_clearly_nonzero(m[r][a]))
                ++r;
            line_add(m, a, r <= n - 2 ? r : n - 1, 1.0f);
        }
        for (int j = i; j < n; ++j)
            line_add(m, j, a, quotient(-m[j][a], m[a][a]));
        list_step(m, n, ++step);
    }
    for (int c = n - 1; c >= 1; --c) {
        for (int k = c - 1; k >= 0; --k)
            line_add(m, k, c, quotient(-m[k][c], m[c][c]));
        list_step(m, n, ++step);
    }
    Matrix unit(n, Row(2 * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            const float x = quotient(m[i][j], m[i][i]);
            unit[i][j] = is_tiny(x) ? 0.0f : x;
        }
    m = unit;
}

} // namespace

int main() {
    for (;;) {
        write_line(TEXT_BANNER_TITLE);
        write_line(TEXT_BANNER_AUTHOR);
        write_line(TEXT_BANNER_HOME);
        std::cout << std::endl << text_in(TEXT_ASK_DIMENSION, ENCODING_GBK);
        int n;
        if (!(std::cin >> n) || n <= 0)
            return 0;
        Matrix m(n, Row(2 * n));
        for (int i = 0; i < n; ++i) {
            std::cout << text_in(TEXT_ROW_OPEN, ENCODING_GBK) << i + 1
                      << text_in(TEXT_ROW_CLOSE, ENCODING_GBK) << std::endl;
            for (int j = 0; j < n; ++j) {
                double entry;
                std::cin >> entry;
                m[i][j] = static_cast<float>(entry);
            }
            m[i][n + i] = 1.0f;
        }
        std::cout << std::endl;
        invert(m, n);
        std::cout << std::endl;
        write_line(TEXT_RESULT_RULE);
        write_line(TEXT_RESULT_TITLE);
        for (int i = 0; i < n; ++i) {
            for (int j = n; j < 2 * n; ++j)
                std::cout << m[i][j] << "   ";
            std::cout << std::endl;
        }
        write_line(TEXT_RESULT_RULE);
    }
}
