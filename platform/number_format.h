#pragma once

#include <string>

#include "paint/arith.h"

// Decimal read-outs of real values, as the window shows them ("1,90", "0,5"). The digits are
// taken from the value's 18 leading significant decimal digits and rounded half away from zero
// on that decimal form, so a value such as 1.9 that binary cannot hold exactly still reads
// 1,90. A value that comes out as zero is written without a sign. The formatting never
// depends on the C locale: the separator is always the one passed in.
namespace velmo {

// Fixed notation with `decimals` digits after the separator and at most `precision`
// significant digits; the digits beyond the precision are written as zeros (123.456 with
// precision 4 and 2 decimals gives "123,50"). A value whose integer part needs more than
// `precision` digits is written in the general form with `precision` significant digits
// ("1,235E4"). Not-a-number and infinities read "NAN", "INF" and "-INF".
std::string formatFixed(Real value, int precision, int decimals, char decimalSeparator);

// The shortest decimal form with at most 15 significant digits: no trailing zeros and no
// separator for whole values ("1", "0,3", "1,5", "-2,25"). Values below 0.0001 or with more
// than 15 integer digits are written with an exponent: "1E-5", "1,5E20".
std::string formatGeneral(Real value, char decimalSeparator);

// The decimal separator of the current C locale (LC_NUMERIC), which the program takes from
// the user's environment at start (on this platform the window toolkit's application object
// calls setlocale(LC_ALL, "") when it is created). Read it once at start: it does not follow
// later changes of the environment.
char systemDecimalSeparator();

// The separator for a locale (its LC_NUMERIC name and decimal point string). With no locale
// configured (the C or POSIX locale, also C.UTF-8) the program's Russian comma is used, the
// one its start-up read-outs such as "0,5 мм" are written with. Otherwise the locale's one
// byte, or '.' when it gives none or a point of several bytes (a multi-byte character that a
// Windows-1251 text cannot hold).
char decimalSeparatorFor(const char* localeName, const char* localeDecimalPoint);

}  // namespace velmo
