// The peer of the exact part in bench/flint.sh: FLINT's fmpq_mat_inv on the
// matrix of a matinv input (its first dimension and rows, each entry a
// decimal such as -1.25 or 7), COUNT times; prints the processor time of
// those calls alone, in microseconds. Built by the benchmark, never part of
// matinv.
//
// Usage: flint_inverse COUNT < INPUT
#include <flint/fmpq_mat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace {

// `text` exactly: its digits without the point over 10^(digits after it).
void set_decimal(fmpq_t value, const std::string& text) {
    std::string digits;
    long after_point = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.')
            point = true;
        else {
            digits += c;
            after_point += point && c != '-' && c != '+';
        }
    }
    fmpz_t numerator;
    fmpz_t denominator;
    fmpz_init(numerator);
    fmpz_init(denominator);
    fmpz_set_str(numerator, digits.c_str() + (digits[0] == '+'), 10);
    fmpz_set_ui(denominator, 10);
    fmpz_pow_ui(denominator, denominator, static_cast<ulong>(after_point));
    fmpq_set_fmpz_frac(value, numerator, denominator);
    fmpz_clear(numerator);
    fmpz_clear(denominator);
}

double processor_seconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1;
    long n = 0;
    std::cin >> n;
    fmpq_mat_t a;
    fmpq_mat_t inverse;
    fmpq_mat_init(a, n, n);
    fmpq_mat_init(inverse, n, n);
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < n; ++j) {
            std::string text;
            std::cin >> text;
            set_decimal(fmpq_mat_entry(a, i, j), text);
        }
    double seconds = 0;
    for (long k = 0; k < count; ++k) {
        const double start = processor_seconds();
        if (!fmpq_mat_inv(inverse, a))
            return 1;
        seconds += processor_seconds() - start;
    }
    std::printf("%.0f\n", seconds * 1e6);
    fmpq_mat_clear(a);
    fmpq_mat_clear(inverse);
    return 0;
}
