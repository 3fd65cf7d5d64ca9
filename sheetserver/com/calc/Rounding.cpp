#include "Rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sheetserver::calc {

double RoundToDigits(double number, int digits, RoundDirection direction) {
    if (digits > 15) return number;
    const double scale = std::pow(10.0, std::abs(digits));
    double scaled = digits >= 0 ? number * scale : number / scale;
    // Binary fractions such as 100.49999999999999 for 1.005 * 100 are read
    // as the decimal they stand for.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", scaled);
    scaled = std::strtod(text, nullptr);
    double rounded = 0;
    switch (direction) {
        case RoundDirection::Nearest: rounded = std::round(scaled); break;  // halves away from zero
        case RoundDirection::AwayFromZero: rounded = scaled < 0 ? std::floor(scaled) : std::ceil(scaled); break;
        case RoundDirection::TowardZero: rounded = std::trunc(scaled); break;
    }
    return digits >= 0 ? rounded / scale : rounded * scale;
}

}  // namespace sheetserver::calc
