#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "paint/bitmap.h"
#include "paint/color.h"
#include "paint/font.h"

// Conversions between the core's values and Qt's: Windows-1251 bytes and QString, toolkit
// colours and QColor, fonts in points and pixel-sized QFonts, bitmaps and images.
namespace velmo::qt {

QString toQString(std::string_view bytes);
// Characters that Windows-1251 cannot hold become '?', so one character is one byte.
std::string toBytes(const QString& text);

// A text as a box in the font `family` shows it: in the symbol families each byte is the
// character it stands for there (as the renderers draw it), elsewhere Windows-1251.
QString toShownText(std::string_view bytes, std::string_view family);
// Typed text back to bytes in the same way.
std::string fromShownText(const QString& text, std::string_view family);

// Plain colours as they are; the system colours as the application palette shows them
// (window background as the base colour, window text as the text colour).
QColor toQColor(Color color, const QPalette& system);

// The family by its name, except that the symbol families keep the base family (their
// characters come from whichever fonts have them); the size in points becomes a pixel height
// of round(size * 96 / 72), the em height the core measures with; no size is 12 points.
QFont toQFont(const Font& font, const QFont& base);

// A text colour shown on black with a contrast of at least 4.5 : 1 (the common rule for
// readable text): a darker colour is lightened, keeping its hue.
QColor legibleOnBlack(QColor text);

// 0x00BBGGRR pixels become opaque 0xFFRRGGBB pixels, one for one.
QImage toQImage(const Bitmap& bitmap);

}  // namespace velmo::qt
