/*
 * Translates the core's byte strings, colours, fonts and bitmaps into Qt's types, and text back
 * again. The functions keep no state, so they can be called in any order. Text takes one of two
 * paths, chosen by the font family: plain Windows-1251, or a symbol table searched forwards for
 * showing and backwards for typing.
 */
#include "window/convert.h"

#include <cmath>

#include "paint/arith.h"
#include "platform/cp1251.h"
#include "platform/symbol_fonts.h"

namespace velmo::qt {

QString toQString(std::string_view bytes) {
  const std::string utf8 = cp1251ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toBytes(const QString& text) {
  return utf8ToCp1251(text.toStdString());
}

QString toShownText(std::string_view bytes, std::string_view family) {
  const SymbolFamily symbols = symbolFamilyOf(family);
  if (symbols == SymbolFamily::None) {
    return toQString(bytes);
  }
  std::u32string characters;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    // Zero means that the family has no symbol for this byte, which is then shown as its
    // Windows-1251 character instead of vanishing.
    const char32_t symbol = symbolCharacter(symbols, code);
    characters.push_back(symbol != 0 ? symbol : cp1251ToUnicode(code));
  }
  return QString::fromStdU32String(characters);
}

std::string fromShownText(const QString& text, std::string_view family) {
  const SymbolFamily symbols = symbolFamilyOf(family);
  if (symbols == SymbolFamily::None) {
    return toBytes(text);
  }
  std::string bytes;
  for (const char32_t character : text.toStdU32String()) {
    std::optional<unsigned char> code;
    // The reverse search tries bytes in ascending order and stops at the first match, so if two
    // bytes share a symbol, the lower one is returned. A character outside the table falls back to
    // its Windows-1251 byte, then to '?', which keeps one byte per character.
    for (int candidate = 0; candidate < 256 && !code; ++candidate) {
      if (symbolCharacter(symbols, static_cast<unsigned char>(candidate)) == character) {
        code = static_cast<unsigned char>(candidate);
      }
    }
    bytes.push_back(static_cast<char>(code.value_or(unicodeToCp1251(character).value_or('?'))));
  }
  return bytes;
}

QColor toQColor(Color color, const QPalette& system) {
  if (!color.isSystemColor()) {
    return QColor(color.red(), color.green(), color.blue());
  }
  // The toolkit's system colour numbers (the low byte of the code).
  switch (color.value & 0xFF) {
    case 8:
      return system.color(QPalette::Text);
    case 15:
      return system.color(QPalette::Button);
    case 18:
      return system.color(QPalette::ButtonText);
    default:
      return system.color(QPalette::Base);
  }
}

QFont toQFont(const Font& font, const QFont& base) {
  QFont result(base);
  // A symbol family's text is shown as the Unicode characters it stands for, which the base
  // family and Qt's fallback fonts draw; the installed stand-in of such a family lacks them.
  if (symbolFamilyOf(font.name) == SymbolFamily::None) {
    result.setFamily(toQString(font.name));
  }
  // As the font engine: no size is the default of 12 points.
  const int points = font.size > 0 ? font.size : 12;
  // At 96 pixels and 72 points to the inch, 12 points give 16 pixels and 10 points give 13.33,
  // rounded to 13.
  result.setPixelSize(roundHalfEven(static_cast<Real>(points) * 96 / 72));
  result.setBold(font.bold());
  result.setItalic(font.italic());
  result.setUnderline(font.underline());
  result.setStrikeOut((font.style & fsStrikeOut) != 0);
  return result;
}

QImage toQImage(const Bitmap& bitmap) {
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height(); ++y) {
    const auto source = bitmap.row(y);
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (std::size_t x = 0; x < source.size(); ++x) {
      const std::uint32_t value = source[x];
      // Red and blue change places while green stays: 0x00112233 becomes 0xFF332211.
      target[x] =
          0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
    }
  }
  return image;
}

}  // namespace velmo::qt

namespace velmo::qt {

namespace {

// The sRGB luminance: each channel is made linear before weighting, and the weights add up to 1,
// so black gives 0 and white 1.
double relativeLuminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

}  // namespace

QColor legibleOnBlack(QColor text) {
  constexpr double blackLuminance = 0.0;
  constexpr double wanted = 4.5;
  QColor shown = text;
  // Against black, 4.5 : 1 means a luminance of at least 0.175, since 4.5 * 0.05 - 0.05 = 0.175.
  // Steps of 1/64 take even black to full value within the 64 passes. Pure blue starts at full
  // value with 0.0722, so it loses 1/16 of saturation per pass and passes the test after six, at
  // 0.625. Greys report a negative hue, replaced by 0, which has no effect at zero saturation.
  for (int step = 0;
       step < 64 && (relativeLuminance(shown) + 0.05) / (blackLuminance + 0.05) < wanted; ++step) {
    shown = QColor::fromHsvF(shown.hsvHueF() < 0 ? 0 : shown.hsvHueF(), shown.hsvSaturationF(),
                             std::min(1.0, shown.valueF() + 1.0 / 64));
    if (shown.valueF() >= 1.0) {
      // A full-value colour still too dark (deep blue) loses some of its saturation.
      shown = QColor::fromHsvF(shown.hsvHueF() < 0 ? 0 : shown.hsvHueF(),
                               std::max(0.0, shown.hsvSaturationF() - 1.0 / 16), 1.0);
    }
  }
  return shown;
}

}  // namespace velmo::qt
