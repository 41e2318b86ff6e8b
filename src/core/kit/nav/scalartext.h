#pragma once
// Text forms of plain numbers as they travel in route parameters, record maps and
// preferences: integers in decimal, floating-point numbers in their shortest round-trip
// form with ".0" on whole numbers (so 100 reads back as a floating-point number).

#include <QString>

#include <optional>

namespace vexo {

// Shortest text that reads back to `value`: "100.0", "0.1", "1e-7", "1e+21", "NaN",
// "Infinity". Fixed notation between 1e-6 and 1e21, exponent notation outside.
QString doubleToText(double value);

// A decimal integer with an optional sign, surrounding spaces allowed; absent for
// anything else, including a value outside the 64-bit range.
std::optional<qint64> parseIntegerText(const QString &text);

// A floating-point number in decimal or exponent form, or "NaN"/"Infinity"; absent for
// anything else.
std::optional<double> parseDoubleText(const QString &text);

} // namespace vexo
