/*
 * Applies changes to the control models and tells their owner through optional callbacks. A setter
 * brings the incoming value into its allowed form, stores it, and only then runs the handler, so a
 * handler already reads the new state. Where a setter returns early on an unchanged value, a
 * handler that sets the same value again ends there instead of recursing. Spin edits keep their
 * number as text and parse it on each read.
 */
#include "controls/controls.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace velmo {

namespace {

// Latin letters compare without case, every other byte by its value.
unsigned char foldLatin(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Unsigned bytes put Windows-1251 Cyrillic (0xC0 and up) after the Latin letters; a signed char
  // would make them negative and sort them first.
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool lessFolded(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return foldLatin(x) < foldLatin(y); });
}

}  // namespace

void Edit::setText(std::string value) {
  // Cut before comparing: an overlong value whose kept part equals the current text counts as no
  // change.
  if (value.size() > maxLength) {
    value.resize(maxLength);
  }
  if (value == text) {
    return;
  }
  text = std::move(value);
  if (onChange) {
    onChange();
  }
}

int SpinEdit::value() const {
  // Leading blanks and a sign are accepted, as the toolkit's string-to-integer conversion does;
  // anything else that is not a whole 32-bit number reads as the minimum.
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') {
    digits.remove_prefix(1);
  }
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // from_chars takes a minus sign itself, so without this check "--5" would read as 5.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
    return minValue;
  }
  long long magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return minValue;
  }
  const long long result = negative ? -magnitude : magnitude;
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
    return minValue;
  }
  return static_cast<int>(result);
}

void SpinEdit::setValue(int value) {
  // The comparison is by text, so setting 7 over "007" rewrites the box as "7" and runs onChange.
  setText(std::to_string(std::clamp(value, minValue, maxValue)));
}

// Stores the text unclamped: with a range of 0..100, "250" stays and value() returns 250 until
// setValue or a step clamps it.
void SpinEdit::setText(std::string value) {
  if (value == text) {
    return;
  }
  text = std::move(value);
  if (onChange) {
    onChange();
  }
}

void UpDown::setPosition(int value) {
  position = static_cast<std::int16_t>(std::clamp(value, int{minValue}, int{maxValue}));
}

void UpDown::click(UpDownButton button) {
  // The sum is an int, so a step up from 32767 gives 32768 and is clamped before the narrowing to
  // 16 bits.
  setPosition(position + (button == UpDownButton::Next ? 1 : -1));
  if (onClick) {
    onClick(button);
  }
}

void TrackBar::setPosition(int value) {
  const int clamped = std::clamp(value, minValue, maxValue);
  if (clamped == position) {
    return;
  }
  position = clamped;
  if (onChange) {
    onChange();
  }
}

void CheckBox::setChecked(bool value) {
  if (value == checked) {
    return;
  }
  checked = value;
  if (onClick) {
    onClick();
  }
}

void ComboBox::setSorted(bool value) {
  sorted = value;
  if (!sorted) {
    return;
  }
  // The selected entry stays selected wherever sorting moves it.
  const bool hasSelection = itemIndex >= 0 && itemIndex < static_cast<int>(items.size());
  const std::string selected = hasSelection ? items[itemIndex] : std::string();
  std::stable_sort(items.begin(), items.end(), lessFolded);
  if (hasSelection) {
    // The search is by exact bytes, so among identical entries the first becomes the selected one.
    // No handler runs.
    itemIndex = static_cast<int>(std::find(items.begin(), items.end(), selected) - items.begin());
  }
}

void ComboBox::select(int index) {
  // The list offers only its own entries; anything else is not a pick.
  if (index < 0 || index >= static_cast<int>(items.size())) {
    return;
  }
  // Picking the entry already selected still runs onChange.
  itemIndex = index;
  text = items[index];
  if (onChange) {
    onChange();
  }
}

void ComboBox::type(std::string value) {
  if (value.size() > maxLength) {
    value.resize(maxLength);
  }
  itemIndex = -1;
  text = std::move(value);
  if (onChange) {
    onChange();
  }
}

void Gauge::setProgress(int value) {
  // The gauge holds its value within its range, so work that overshoots shows a full bar.
  const int clamped = std::clamp(value, minValue, maxValue);
  if (clamped == progress) {
    return;
  }
  progress = clamped;
  if (onProgress) {
    onProgress(*this);
  }
}

void Gauge::setMaxValue(int value) {
  // Never below minValue, because std::clamp in setProgress needs an ordered range.
  const int newMax = std::max(value, minValue);
  if (newMax == maxValue) {
    return;
  }
  maxValue = newMax;
  // A lowered maximum pulls progress down with it, and one onProgress call reports both: at 80 of
  // 100, a new maximum of 50 gives 50 of 50.
  progress = std::min(progress, maxValue);
  if (onProgress) {
    onProgress(*this);
  }
}

void Gauge::show(bool value) {
  if (value == visible) {
    return;
  }
  visible = value;
  if (onProgress) {
    onProgress(*this);
  }
}

void ScrollBar::setPosition(int value) {
  // Clamping comes first, so a push past the end while already there runs nothing.
  const int clamped = std::clamp(value, minValue, maxValue);
  if (clamped == position) {
    return;
  }
  position = clamped;
  if (onChange) {
    onChange();
  }
}

}  // namespace velmo
