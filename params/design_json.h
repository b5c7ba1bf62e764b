#pragma once

#include <string>
#include <string_view>

#include "params/design_record.h"
#include "platform/result.h"

// A design as JSON, for people and programs to read and write: one object with every field
// of the design file under its name, in file order (params/design_fields.h). Texts are UTF-8
// strings; the one byte Windows-1251 leaves undefined, 0x98, is written as the escape
// "\u0098" and read back as that byte, so every design comes back byte for byte. Numbers are
// integers, check boxes and styles true or false, the vertices an array of [x, y] pairs.
namespace velmo {

// The JSON text of a design, ending in a line break.
std::string designToJson(const DesignRecord& design);

// The design a JSON text holds. Every field must be there once and nothing else; each value
// is checked as the design file's reader and writer check it. A refusal is a Russian message
// in UTF-8 that names the line and the field: "строка 12: поле starIndex: 18 вне пределов
// 1..17".
Result<DesignRecord> designFromJson(std::string_view json);

}  // namespace velmo
