#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/design_fields.h"
#include "params/design_record.h"
#include "platform/result.h"

// Values for a design's fields from outside the program (velmo-cli --set, a table's cells, a
// design's JSON form): texts as UTF-8, numbers and flags as written. Each is checked as a
// design file's value is checked when it is read and saved, and a refusal names the field.
// Messages are Russian, in UTF-8, for the command line.
namespace velmo {

// The Windows-1251 bytes a text field stores: refused when a character does not fit the
// code page or the text is longer than kMaxTextBytes.
Result<std::string> textFieldValue(std::string_view field, std::string_view utf8);

// A number for an int32 field, within `range` when the field has one.
Result<std::int32_t> numberFieldValue(std::string_view field, std::int64_t value,
                                      const FieldRange* range = nullptr);

// "поле starIndex: 99999999999999999999 вне пределов 1..17": a number as written (an excerpt of
// it) outside the field's range, or outside 32 bits when the field has none.
std::string outOfRangeMessage(std::string_view field, std::string_view written,
                              const FieldRange* range = nullptr);

// A refused setting: an unknown name is a fault of the command (or of the table's column),
// a refused value one of the value.
struct FieldRefusal {
  bool unknownField = false;
  std::string message;
};

// Sets the named field from a text: a text field takes it as it is, a number field a decimal
// integer (or 0x and hexadecimal digits, for colours), a flag 1, 0, true or false. The vertex
// table and its count are given only by a design file or JSON, never one by one.
std::optional<FieldRefusal> setDesignField(DesignRecord& design, std::string_view name,
                                           std::string_view value);

// Whether setDesignField knows the name.
bool isSettableField(std::string_view name);

// The settable field a name not quite right probably means: the same but for case, spaces,
// '_' and '-' ("edit1", "Edit 5" for Edit1, Edit5), or nothing.
std::optional<std::string> fieldNameMeant(std::string_view name);

// Every field's name in file order, the six parts of each look in place of the look.
std::vector<std::string> designFieldNames();

}  // namespace velmo
