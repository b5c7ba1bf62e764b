/*
 * Writes a design as a JSON object and reads such an object back, in both cases by walking
 * forEachDesignField. JsonWriter appends each field to its text as the walk reaches it. Reading
 * takes three steps: parseMembers parses the whole text and uses ReadingPosition to note the line
 * of each outer name, designFromJson refuses names it does not know, and JsonReader then fetches
 * each field by name, so members may stand in any order. After a refusal the partly filled design
 * is dropped and the error returned.
 */
#include "params/design_json.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "params/design_fields.h"
#include "params/design_values.h"
#include "platform/cp1251.h"

namespace velmo {

namespace {

using nlohmann::json;

// A string as JSON writes it, with U+0098 (the byte 0x98) as an escape rather than an
// invisible control character.
std::string jsonString(const std::string& utf8) {
  const std::string written = json(utf8).dump();
  std::string out;
  out.reserve(written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    // dump() leaves this character as its two UTF-8 bytes. 0xC2 only ever begins a UTF-8
    // character, so a match cannot start in the middle of another one; at the last byte compare
    // sees a single byte and finds no match.
    if (written.compare(i, 2, "\xC2\x98") == 0) {
      out += "\\u0098";
      ++i;
    } else {
      out += written[i];
    }
  }
  return out;
}

// Writes one member a line, in file order.
class JsonWriter {
 public:
  void text(DesignField field, const std::string& value) {
    member(field, jsonString(cp1251ToUtf8(value)));
  }
  // Calls back into int32, text and flag with names such as Edit1.Font.Bold, so one look becomes
  // six members. Those names view a string that is reused for the next part, so member must copy
  // them.
  void look(DesignField field, const LineLook& look) { forEachLookPart(field.name, look, *this); }
  void byte(DesignField field, std::uint8_t value, const FieldRange&) {
    member(field, std::to_string(value));
  }
  void int32(DesignField field, std::int32_t value) { member(field, std::to_string(value)); }
  void count(DesignField field, std::int32_t value, const FieldRange&) { int32(field, value); }
  void vertices(DesignField field, const std::vector<Point>& vertices, std::int32_t) {
    std::string list = "[";
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      list += i == 0 ? "\n    [" : ",\n    [";
      list += std::to_string(vertices[i].x) + ", " + std::to_string(vertices[i].y) + "]";
    }
    list += vertices.empty() ? "]" : "\n  ]";
    member(field, list);
  }
  void flag(DesignField field, bool value) { member(field, value ? "true" : "false"); }

  std::string finish() && { return text_ + "\n}\n"; }

 private:
  void member(DesignField field, const std::string& value) {
    // A size of 1 means only the opening brace is there, so the first member gets no comma.
    text_ += text_.size() == 1 ? "\n  " : ",\n  ";
    text_ += json(std::string(field.name)).dump() + ": " + value;
  }

  std::string text_ = "{";
};

// Reads the text through, remembering how far the parser has read, so that the line of each
// member's name is known when the parser reports it.
class ReadingPosition {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ReadingPosition(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
  reference operator*() const { return *at_; }
  ReadingPosition& operator++() {
    ++at_;
    // The parser works on copies of the iterator, so the position is kept behind a pointer they
    // all share.
    if (at_ > *furthest_) {
      *furthest_ = at_;
    }
    return *this;
  }
  ReadingPosition operator++(int) {
    ReadingPosition before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ReadingPosition& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** furthest_;
};

std::size_t lineAt(std::string_view text, std::size_t offset) {
  // An error at the end of input can point past the last byte; without the clamp the count would
  // run beyond the text.
  offset = std::min(offset, text.size());
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

std::string atLine(std::size_t line) {
  return "строка " + std::to_string(line) + ": ";
}

// The members of the design's object with the lines of their names.
struct ParsedDesign {
  json members;
  std::map<std::string, std::size_t> lines;
  std::size_t endLine = 1;  // where the object closes: a missing member belonged before it
};

Result<ParsedDesign> parseMembers(std::string_view text) {
  ParsedDesign parsed;
  const char* furthest = text.data();
  std::optional<std::string> duplicate;
  const auto noteMember = [&](int depth, json::parse_event_t event, json& value) {
    // Depth 1 is the outer object, so names inside nested objects are not taken for fields.
    if (depth == 1 && event == json::parse_event_t::key && !duplicate) {
      const std::string& name = value.get_ref<const std::string&>();
      // The parser has just read the name's closing quote, and a JSON string cannot hold a raw
      // line break, so the line breaks before this point give the name's line.
      const std::size_t line = lineAt(text, static_cast<std::size_t>(furthest - text.data()));
      // emplace keeps the line of the first occurrence. The duplicate has to be noticed here,
      // because the parsed object holds just one value for a name.
      if (!parsed.lines.emplace(name, line).second) {
        duplicate = atLine(line) + "поле " + name + " записано второй раз";
      }
    }
    // False would drop the member from the result.
    return true;
  };
  try {
    parsed.members = json::parse(ReadingPosition(text.data(), &furthest),
                                 ReadingPosition(text.data() + text.size(), &furthest), noteMember);
  } catch (const json::parse_error& error) {
    const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column =
        offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return Error{"строка " + std::to_string(lineAt(text, offset)) + ", знак " +
                 std::to_string(column) + ": это не JSON (" + std::string(error.what()) + ")"};
  }
  if (duplicate) {
    return Error{*duplicate};
  }
  if (!parsed.members.is_object()) {
    return Error{atLine(1) + "нужен объект JSON с полями макета"};
  }
  // Only white space can follow the outer object in valid JSON, so the last brace in the text is
  // the one that closes it.
  parsed.endLine = lineAt(text, text.rfind('}'));
  return parsed;
}

// Takes each field from its member, checked as the design file's reader checks it; the first
// refusal is kept.
class JsonReader {
 public:
  explicit JsonReader(const ParsedDesign& parsed) : parsed_(parsed) {}

  void text(DesignField field, std::string& target) {
    if (const json* value = member(field)) {
      if (!value->is_string()) {
        return refuse(field, "нужен текст в кавычках");
      }
      take(field, textFieldValue(field.name, value->get_ref<const std::string&>()), target);
    }
  }
  void look(DesignField field, LineLook& look) { forEachLookPart(field.name, look, *this); }
  void byte(DesignField field, std::uint8_t& target, const FieldRange& range) {
    std::int32_t number = 0;
    // Read as int32 and narrowed only after it is accepted: a direct cast would turn 257 into 1, a
    // valid star index.
    if (readNumber(field, number, &range)) {
      target = static_cast<std::uint8_t>(number);
    }
  }
  void int32(DesignField field, std::int32_t& target) { readNumber(field, target, nullptr); }
  void count(DesignField field, std::int32_t& target, const FieldRange& range) {
    readNumber(field, target, &range);
  }
  void vertices(DesignField field, std::vector<Point>& target, std::int32_t count) {
    const json* value = member(field);
    if (!value) {
      return;
    }
    if (!value->is_array()) {
      return refuse(field, "нужен список пар [x, y]");
    }
    for (const json& pair : *value) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
          !pair[1].is_number_integer()) {
        return refuse(field, "вершина " + pair.dump() + " не пара целых чисел [x, y]");
      }
      Point vertex;
      if (!checkedNumber(field, pair[0], vertex.x, nullptr) ||
          !checkedNumber(field, pair[1], vertex.y, nullptr)) {
        return;
      }
      target.push_back(vertex);
    }
    // count is vertCount as read earlier in this walk: two pairs with a vertCount of 3 are
    // refused.
    if (!error_ && target.size() != static_cast<std::size_t>(count)) {
      refuse(field,
             std::to_string(target.size()) + " вершин, а vertCount " + std::to_string(count));
    }
  }
  void flag(DesignField field, bool& target) {
    if (const json* value = member(field)) {
      if (!value->is_boolean()) {
        return refuse(field, "нужно true или false");
      }
      target = value->get<bool>();
    }
  }

  std::optional<std::string> finish() const { return error_; }

 private:
  const json* member(DesignField field) {
    // After a refusal each later field gets null and does nothing, which keeps the first message
    // without a check at the places that set error_.
    if (error_) {
      return nullptr;
    }
    const std::string name(field.name);
    const auto found = parsed_.members.find(name);
    if (found == parsed_.members.end()) {
      error_ = atLine(parsed_.endLine) + "нет поля " + name;
      return nullptr;
    }
    return &*found;
  }
  bool readNumber(DesignField field, std::int32_t& target, const FieldRange* range) {
    const json* value = member(field);
    return value && checkedNumber(field, *value, target, range);
  }
  bool checkedNumber(DesignField field, const json& value, std::int32_t& target,
                     const FieldRange* range) {
    // The parser stores 350.0 and 35e1 as floating point, so both are refused although they are
    // whole.
    if (!value.is_number_integer()) {
      refuse(field, "нужно целое число");
      return false;
    }
    // A number beyond 64 bits is out of every range all the same.
    const std::int64_t number =
        value.is_number_unsigned() &&
                value.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : value.get<std::int64_t>();
    // Without the clamp above, 18446744073709551615 would convert to -1 and could pass as a valid
    // coordinate.
    return take(field, numberFieldValue(field.name, number, range), target);
  }
  template <class T>
  bool take(DesignField field, const Result<T>& value, T& target) {
    if (!value) {
      error_ = atLine(lineOf(field)) + value.error();
      return false;
    }
    target = value.value();
    return true;
  }
  void refuse(DesignField field, const std::string& what) {
    error_ = atLine(lineOf(field)) + "поле " + std::string(field.name) + ": " + what;
  }
  std::size_t lineOf(DesignField field) const {
    const auto found = parsed_.lines.find(std::string(field.name));
    return found == parsed_.lines.end() ? 1 : found->second;
  }

  const ParsedDesign& parsed_;
  std::optional<std::string> error_;
};

}  // namespace

std::string designToJson(const DesignRecord& design) {
  JsonWriter writer;
  forEachDesignField(design, writer);
  return std::move(writer).finish();
}

Result<DesignRecord> designFromJson(std::string_view text) {
  const Result<ParsedDesign> parsed = parseMembers(text);
  if (!parsed) {
    return Error{parsed.error()};
  }
  // A misspelt name is reported as itself rather than as the field it fails to give.
  const std::vector<std::string> names = designFieldNames();
  const std::set<std::string> known(names.begin(), names.end());
  std::optional<std::pair<std::size_t, std::string>> stranger;
  for (const auto& [name, line] : parsed.value().lines) {
    if (!known.contains(name) && (!stranger || line < stranger->first)) {
      stranger = {line, name};
    }
  }
  if (stranger) {
    return Error{atLine(stranger->first) + "неизвестное поле " + stranger->second};
  }
  DesignRecord design;
  JsonReader reader(parsed.value());
  forEachDesignField(design, reader);
  if (const std::optional<std::string> error = reader.finish()) {
    return Error{*error};
  }
  return design;
}

}  // namespace velmo
