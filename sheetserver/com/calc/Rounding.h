// Rounding to decimal places as the spreadsheet does: on the number as it
// shows in 15 significant digits, so that 1.005 rounds to 1.01.
#pragma once

namespace sheetserver::calc {

enum class RoundDirection { Nearest, AwayFromZero, TowardZero };

double RoundToDigits(double number, int digits, RoundDirection direction);

}  // namespace sheetserver::calc
