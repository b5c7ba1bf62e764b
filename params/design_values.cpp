#include "params/design_values.h"

#include <charconv>
#include <limits>

#include "params/design_file.h"
#include "params/excerpt.h"
#include "platform/cp1251.h"

namespace velmo {

namespace {

std::string quotedName(std::string_view field) {
  return std::string("поле ").append(field);
}

std::string rangeText(std::int64_t low, std::int64_t high) {
  return std::to_string(low) + ".." + std::to_string(high);
}

// The integer a text writes, in decimal or, after 0x, in hexadecimal as the 32 bits of a
// colour; surrounding spaces (as a table's cells may carry) are ignored. `beyond` is set for
// digits too many for 64 bits: an integer all the same, outside every range.
std::optional<std::int64_t> parseInteger(std::string_view text, bool& beyond) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, bits, 16);
    if (error != std::errc() || stop != end) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(bits);
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end ||
      (error != std::errc() && error != std::errc::result_out_of_range)) {
    return std::nullopt;
  }
  beyond = error == std::errc::result_out_of_range;
  return value;
}

// A name reduced to what a person typing it may get wrong: case, spaces, '_' and '-'.
std::string looseName(std::string_view name) {
  std::string loose;
  for (char c : name) {
    if (c != ' ' && c != '_' && c != '-') {
      loose += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return loose;
}

// The whole text must match, in lower case: "True" or an empty text is no flag.
std::optional<bool> parseFlag(std::string_view text) {
  if (text == "1" || text == "true") {
    return true;
  }
  if (text == "0" || text == "false") {
    return false;
  }
  return std::nullopt;
}

// Finds the field of a name and sets it from a text, as the field's kind reads it.
class FieldSetter {
 public:
  FieldSetter(std::string_view name, std::string_view value) : name_(name), value_(value) {}

  void text(DesignField field, std::string& target) {
    if (matches(field)) {
      store(textFieldValue(field.name, value_), target);
    }
  }
  void look(DesignField field, LineLook& target) { forEachLookPart(field.name, target, *this); }
  void byte(DesignField field, std::uint8_t& target, const FieldRange& range) {
    if (matches(field)) {
      std::int32_t number = 0;
      if (setNumber(field, number, &range)) {
        target = static_cast<std::uint8_t>(number);
      }
    }
  }
  void int32(DesignField field, std::int32_t& target) {
    if (matches(field)) {
      setNumber(field, target, nullptr);
    }
  }
  void count(DesignField field, std::int32_t&, const FieldRange&) { notSettable(field); }
  void vertices(DesignField field, std::vector<Point>&, std::int32_t) { notSettable(field); }
  void flag(DesignField field, bool& target) {
    if (matches(field)) {
      if (const std::optional<bool> flag = parseFlag(value_)) {
        target = *flag;
      } else {
        refuse(quotedName(field.name) + ": «" + excerpt(value_) +
               "» не флажок (нужно 1, 0, true или false)");
      }
    }
  }

  std::optional<FieldRefusal> outcome() const {
    if (!found_) {
      const std::optional<std::string> meant = fieldNameMeant(name_);
      return FieldRefusal{true, "неизвестное поле " + excerpt(name_) +
                                    (meant ? " (может быть, " + *meant + "?)" : "")};
    }
    return refusal_;
  }

 private:
  bool matches(DesignField field) {
    if (found_ || field.name != name_) {
      return false;
    }
    found_ = true;
    return true;
  }
  void notSettable(DesignField field) {
    if (matches(field)) {
      refusal_ = FieldRefusal{true, quotedName(field.name) +
                                        " задаётся только вместе с вершинами: файлом макета "
                                        "или JSON"};
    }
  }
  bool setNumber(DesignField field, std::int32_t& target, const FieldRange* range) {
    bool beyond = false;
    const std::optional<std::int64_t> number = parseInteger(value_, beyond);
    if (!number) {
      refuse(quotedName(field.name) + ": «" + excerpt(value_) + "» не целое число");
      return false;
    }
    if (beyond) {
      refuse(outOfRangeMessage(field.name, value_, range));
      return false;
    }
    return store(numberFieldValue(field.name, *number, range), target);
  }
  template <class T>
  bool store(const Result<T>& value, T& target) {
    if (!value) {
      refuse(value.error());
      return false;
    }
    target = value.value();
    return true;
  }
  void refuse(std::string message) { refusal_ = FieldRefusal{false, std::move(message)}; }

  std::string_view name_;
  std::string_view value_;
  bool found_ = false;
  std::optional<FieldRefusal> refusal_;
};

// Collects the names of the fields.
struct NameList {
  std::vector<std::string> names;

  void add(DesignField field) { names.emplace_back(field.name); }
  void text(DesignField field, const std::string&) { add(field); }
  void look(DesignField field, const LineLook& look) { forEachLookPart(field.name, look, *this); }
  void byte(DesignField field, std::uint8_t, const FieldRange&) { add(field); }
  void int32(DesignField field, std::int32_t) { add(field); }
  void count(DesignField field, std::int32_t, const FieldRange&) { add(field); }
  void vertices(DesignField field, const std::vector<Point>&, std::int32_t) { add(field); }
  void flag(DesignField field, bool) { add(field); }
};

}  // namespace

Result<std::string> textFieldValue(std::string_view field, std::string_view utf8) {
  ExactCp1251 text = utf8ToCp1251Checked(utf8);
  if (text.refused) {
    return Error{quotedName(field) + ": знак «" + *text.refused +
                 "» не входит в кодировку Windows-1251"};
  }
  // Measured after conversion, when each character is one byte, so the limit and the message count
  // characters, not UTF-8 bytes.
  if (text.bytes.size() > kMaxTextBytes) {
    return Error{quotedName(field) + ": " + std::to_string(text.bytes.size()) +
                 " знаков, а текст вмещает не больше " + std::to_string(kMaxTextBytes)};
  }
  return std::move(text.bytes);
}

std::string outOfRangeMessage(std::string_view field, std::string_view written,
                              const FieldRange* range) {
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
  return quotedName(field) + ": " + excerpt(written) + " вне пределов " +
         (range ? rangeText(range->low, range->high) : rangeText(low, high));
}

Result<std::int32_t> numberFieldValue(std::string_view field, std::int64_t value,
                                      const FieldRange* range) {
  if ((range && !range->holds(value)) || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return Error{outOfRangeMessage(field, std::to_string(value),
                                   range && !range->holds(value) ? range : nullptr)};
  }
  return static_cast<std::int32_t>(value);
}

std::optional<FieldRefusal> setDesignField(DesignRecord& design, std::string_view name,
                                           std::string_view value) {
  FieldSetter setter(name, value);
  forEachDesignField(design, setter);
  return setter.outcome();
}

bool isSettableField(std::string_view name) {
  DesignRecord scratch;
  // The empty value may well be refused, as it is for numbers and flags, but only unknownField
  // matters here, and the scratch record takes whatever is stored.
  const std::optional<FieldRefusal> refusal = setDesignField(scratch, name, "");
  return !refusal || !refusal->unknownField;
}

std::vector<std::string> designFieldNames() {
  // The values are ignored; a default record is there just to be walked. The vertex table and its
  // count are listed too, though setDesignField refuses them.
  const DesignRecord design;
  NameList list;
  forEachDesignField(design, list);
  return std::move(list.names);
}

}  // namespace velmo

namespace velmo {

std::optional<std::string> fieldNameMeant(std::string_view name) {
  const std::string loose = looseName(name);
  for (const std::string& field : designFieldNames()) {
    if (field != name && looseName(field) == loose && isSettableField(field)) {
      return field;
    }
  }
  return std::nullopt;
}

}  // namespace velmo
