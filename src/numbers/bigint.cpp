/*
 * Turns decimal text into big integers and back, the way back by repeated division by a power of
 * ten.
 */
#include "numbers/bigint.h"

#include <string>

BigInt integer_of(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    // Empty text ends here too, as 0.
    if (first == std::string_view::npos)
        return 0;
    return BigInt(std::string(digits.substr(first)));
}

std::string decimal_text(const BigInt& value) {
    // Nineteen digits at a time, from the lowest, each group a 64-bit integer.
    static const BigInt group = power_of_ten(19);
    BigInt rest = abs(value);
    std::string text;
    BigInt quotient;
    BigInt remainder;
    // The body runs once even for 0, which gives "0".
    do {
        boost::multiprecision::divide_qr(rest, group, quotient, remainder);
        std::string digits = std::to_string(remainder.convert_to<std::uint64_t>());
        // More digits go in front, so this group keeps its zeros: 10^19 + 5 gives 5, padded to
        // nineteen digits, then 1.
        if (quotient != 0)
            digits.insert(0, 19 - digits.size(), '0');
        text.insert(0, digits);
        rest.swap(quotient);
    } while (rest != 0);
    // The sign comes from `value`, as abs took it from `rest`.
    return value < 0 ? "-" + text : text;
}

BigInt power_of_ten(std::int64_t exponent) {
    return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}
