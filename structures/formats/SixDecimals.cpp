/*
 * Writes a double with six decimals, whatever the locale.
 */
#include "structures/formats/SixDecimals.h"

#include <charconv>
#include <cmath>
#include <limits>

std::string sixDecimals(double number) {
    if (std::isnan(number))
        return "nan";
    // The longest text takes 317 of these 318 bytes.
    char text[std::numeric_limits<double>::max_exponent10 + sizeof "-1.000000"];
    return {text, std::to_chars(std::begin(text), std::end(text), number, std::chars_format::fixed, 6).ptr};
}
