#include "numbers/bigint.h"

#include <string>

BigInt integer_of(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    return BigInt(std::string(digits.substr(first)));
}

BigInt power_of_ten(std::int64_t exponent) {
    return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}
