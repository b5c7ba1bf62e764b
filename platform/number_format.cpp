/*
 * Turns real values into decimal text by way of a digit string and a power of ten, so that
 * rounding and carrying work on decimal characters. Both public formatters take the same path:
 * decimalDigits extracts the digits, roundToDigits shortens them, and integerPart and fractionPart
 * cut the result at the separator. The fixed form hands over to the exponent form when the rounded
 * integer part is too long.
 */
#include "platform/number_format.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string_view>

namespace velmo {

namespace {

// The value 0.d1d2d3... x 10^exponent with no trailing zeros; no digits for zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  // When positive, the number of integer digits: 123.456 is "123456" with exponent 3, while 0.05
  // is "5" with exponent -1.
  int exponent = 0;
};

constexpr int kLeadingDigits = 18;
constexpr int kGeneralPrecision = 15;

// A number left without digits also loses its sign, so -0.001 at two decimals reads "0,00" and not
// "-0,00".
void dropTrailingZeros(DecimalDigits& number) {
  while (!number.digits.empty() && number.digits.back() == '0') {
    number.digits.pop_back();
  }
  if (number.digits.empty()) {
    number.negative = false;
    number.exponent = 0;
  }
}

// The finite value's leading digits, correctly rounded; to_chars ignores the C locale.
DecimalDigits decimalDigits(Real value) {
  DecimalDigits number;
  number.negative = std::signbit(value);
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                     std::chars_format::scientific, kLeadingDigits - 1);
  // The text reads d.dddde+XX (or e-XX).
  const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = scientific.find('e');
  for (const char c : scientific.substr(0, e)) {
    if (c != '.') {
      number.digits += c;
    }
  }
  int power = 0;
  // from_chars accepts no plus sign, so the sign is skipped here and applied below.
  std::from_chars(scientific.data() + e + 2, written.ptr, power);
  // The added 1 moves the point before the first digit: 1.9e+00 becomes "19" with exponent 1.
  number.exponent = (scientific[e + 1] == '-' ? -power : power) + 1;
  if (number.digits.front() == '0') {
    number.digits.clear();  // zero
  }
  dropTrailingZeros(number);
  return number;
}

// Keeps the `count` leading digits (none when count <= 0), rounding half away from zero.
void roundToDigits(DecimalDigits& number, int count) {
  if (count >= static_cast<int>(number.digits.size())) {
    return;
  }
  // A count of 0 can still round up: 0.006 at two decimals drops its only digit and becomes 0.01.
  // Below 0 the value is under a tenth of the last place and becomes zero.
  const bool up = count >= 0 && number.digits[static_cast<std::size_t>(count)] >= '5';
  number.digits.resize(static_cast<std::size_t>(std::max(count, 0)));
  if (up) {
    // Nines turn to zeros until a digit takes the carry. When none can, as in 9.996 at two
    // decimals, "999" becomes "1000" with exponent 2, which reads 10,00.
    std::size_t carry = number.digits.size();
    while (carry > 0 && number.digits[carry - 1] == '9') {
      number.digits[--carry] = '0';
    }
    if (carry == 0) {
      number.digits.insert(number.digits.begin(), '1');
      ++number.exponent;
    } else {
      ++number.digits[carry - 1];
    }
  }
  dropTrailingZeros(number);
}

// The digits before and after the separator, without padding.
std::string integerPart(const DecimalDigits& number) {
  if (number.exponent <= 0) {
    return "0";
  }
  const auto count = static_cast<std::size_t>(number.exponent);
  std::string part = number.digits.substr(0, count);
  part.append(count - part.size(), '0');
  return part;
}

std::string fractionPart(const DecimalDigits& number) {
  if (number.exponent < 0) {
    return std::string(static_cast<std::size_t>(-number.exponent), '0') + number.digits;
  }
  const auto count = static_cast<std::size_t>(number.exponent);
  return count < number.digits.size() ? number.digits.substr(count) : std::string();
}

std::string signOf(const DecimalDigits& number) {
  return number.negative ? "-" : "";
}

std::string notFinite(Real value) {
  if (std::isnan(value)) {
    return "NAN";
  }
  return value < 0 ? "-INF" : "INF";
}

std::string general(Real value, int precision, char separator) {
  if (!std::isfinite(value)) {
    return notFinite(value);
  }
  DecimalDigits number = decimalDigits(value);
  roundToDigits(number, precision);
  if (number.digits.empty()) {
    return "0";
  }
  // Tested after rounding, which may add an integer digit: 9999.6 at precision 4 is written "1E4".
  if (number.exponent > precision || number.exponent < -3) {
    std::string text = signOf(number) + number.digits.front();
    if (number.digits.size() > 1) {
      text += separator + number.digits.substr(1);
    }
    return text + "E" + std::to_string(number.exponent - 1);
  }
  const std::string fraction = fractionPart(number);
  return signOf(number) + integerPart(number) +
         (fraction.empty() ? std::string() : separator + fraction);
}

}  // namespace

std::string formatFixed(Real value, int precision, int decimals, char decimalSeparator) {
  if (!std::isfinite(value)) {
    return notFinite(value);
  }
  DecimalDigits number = decimalDigits(value);
  roundToDigits(number, std::min(precision, number.exponent + decimals));
  // general starts again from the unrounded value, so no digit is rounded twice.
  if (number.exponent > precision) {
    return general(value, precision, decimalSeparator);
  }
  std::string text = signOf(number) + integerPart(number);
  if (decimals > 0) {
    std::string fraction = fractionPart(number);
    // Rounding left at most `decimals` digits here, so the unsigned subtraction cannot wrap.
    fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    text += decimalSeparator + fraction;
  }
  return text;
}

std::string formatGeneral(Real value, char decimalSeparator) {
  return general(value, kGeneralPrecision, decimalSeparator);
}

char systemDecimalSeparator() {
  return decimalSeparatorFor(std::setlocale(LC_NUMERIC, nullptr), std::localeconv()->decimal_point);
}

char decimalSeparatorFor(const char* localeName, const char* localeDecimalPoint) {
  const std::string_view name = localeName == nullptr ? "C" : localeName;
  const bool unconfigured = name == "C" || name == "POSIX" || name.starts_with("C.");
  // Tested before the decimal point, because the C locale's own "." would otherwise be returned.
  if (unconfigured) {
    return ',';
  }
  if (localeDecimalPoint == nullptr || std::strlen(localeDecimalPoint) != 1) {
    return '.';
  }
  return localeDecimalPoint[0];
}

}  // namespace velmo
