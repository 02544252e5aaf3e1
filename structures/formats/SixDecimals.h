#pragma once

#include <string>

/// A number as "%f" writes it, but with a decimal point in every locale, and "nan" whatever its sign.
std::string sixDecimals(double number);
