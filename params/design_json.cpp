#include "params/design_json.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "params/design_fields.h"
#include "params/design_values.h"
#include "params/excerpt.h"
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

// Reads the text through for the parser, keeping how far it has read and how many lines it
// has passed, so that the line of each event is known when it comes without counting again.
class ReadingPosition {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  struct Progress {
    const char* furthest;
    std::size_t lineBreaks = 0;
  };

  ReadingPosition(const char* at, Progress* progress) : at_(at), progress_(progress) {}
  reference operator*() const { return *at_; }
  ReadingPosition& operator++() {
    if (at_ == progress_->furthest) {
      progress_->lineBreaks += *at_ == '\n';
      progress_->furthest = at_ + 1;
    }
    ++at_;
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
  Progress* progress_;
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

// A number as the design takes it: an integer (held within 64 bits, with its text when it
// goes beyond them), or not an integer at all.
struct JsonNumber {
  bool integer = false;
  std::int64_t value = 0;
  std::optional<std::string> beyond;
};

// One member of the design's object, as much of it as a design can use: a value nested
// deeper than the vertices' pairs is never needed, so nothing of it is kept.
struct JsonMember {
  enum class Kind { Text, Number, Flag, Null, List, Object };
  Kind kind = Kind::Null;
  std::size_t line = 1;
  std::string text;
  JsonNumber number;
  bool flag = false;
  // A list's elements that are pairs of integers, up to one more than a design can hold, all
  // of them counted, and the first element that is no such pair, shown as an excerpt.
  std::vector<std::array<JsonNumber, 2>> pairs;
  std::size_t elements = 0;
  std::optional<std::string> strayElement;
};

// The members of the design's object that name fields, by name. Of the others only the
// first is kept, to be named: a text of millions of strangers costs no memory for them.
struct ParsedDesign {
  std::map<std::string, JsonMember> members;
  std::optional<std::pair<std::size_t, std::string>> stranger;  // its line and name
  std::size_t endLine = 1;  // where the object closes: a missing member belonged before it
};

// Builds the members from the parser's events, one value at a time: the tree of the whole
// text is never built, and the depth of a value costs nothing but its count.
class MemberCollector {
 public:
  using Progress = ReadingPosition::Progress;

  MemberCollector(std::string_view text, const Progress& progress,
                  const std::set<std::string>& fields)
      : text_(text), progress_(progress), fields_(fields) {}

  bool null() { return scalar(JsonMember::Kind::Null, {}); }
  bool boolean(bool value) {
    if (isMemberValue()) {
      member_->flag = value;
    }
    return scalar(JsonMember::Kind::Flag, {});
  }
  bool number_integer(std::int64_t value) {
    return scalar(JsonMember::Kind::Number, {true, value, std::nullopt});
  }
  bool number_unsigned(std::uint64_t value) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return value > largest
               ? scalar(JsonMember::Kind::Number,
                        {true, std::numeric_limits<std::int64_t>::max(), std::to_string(value)})
               : scalar(JsonMember::Kind::Number,
                        {true, static_cast<std::int64_t>(value), std::nullopt});
  }
  bool number_float(double, const std::string& written) {
    // Digits alone that do not fit 64 bits are still an integer, only too large for any field.
    const bool digits =
        !written.empty() && written.find_first_not_of("-0123456789") == std::string::npos;
    JsonNumber number{digits,
                      written.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                               : std::numeric_limits<std::int64_t>::max(),
                      std::nullopt};
    if (digits) {
      number.beyond = written;
    }
    return scalar(JsonMember::Kind::Number, number);
  }
  bool string(std::string& value) {
    if (isMemberValue()) {
      member_->text = std::move(value);
    }
    return scalar(JsonMember::Kind::Text, {});
  }
  bool binary(nlohmann::json::binary_t&) { return scalar(JsonMember::Kind::Null, {}); }
  bool start_object(std::size_t) { return open(JsonMember::Kind::Object); }
  bool start_array(std::size_t) { return open(JsonMember::Kind::List); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& name) {
    if (depth_ == 1 && object_) {
      const std::size_t line = lineNow();
      memberName_ = name;
      if (!fields_.contains(name)) {
        if (!parsed_.stranger) {
          parsed_.stranger = {line, name};
        }
        member_ = nullptr;
        return mark();
      }
      const auto [entry, fresh] = parsed_.members.try_emplace(name);
      if (!fresh && !duplicate_) {
        duplicate_ = atLine(line) + "поле " + name + " записано второй раз";
      }
      member_ = &entry->second;
      if (fresh) {
        member_->line = line;
      }
    }
    return mark();
  }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) {
    const std::size_t offset = position == 0 ? 0 : position - 1;
    constexpr int kNumberOverflow = 406;
    if (error.id == kNumberOverflow) {
      const std::string field = depth_ >= 1 && member_ ? "поле " + memberName_ + ": " : "";
      failure_ =
          atLine(lineAt(text_, offset)) + field + "число " + excerpt(token) + " слишком велико";
      return false;
    }
    const std::size_t lineStart = text_.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column =
        offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    failure_ = "строка " + std::to_string(lineAt(text_, offset)) + ", знак " +
               std::to_string(column) + ": это не JSON: " +
               (position >= text_.size() ? std::string("текст оборвался раньше, чем закрылся")
                                         : "неожиданное «" + shownToken(offset) + "»");
    return false;
  }

  // The members, or the first refusal: a syntax error, a repeated member, a text that is no
  // object.
  Result<ParsedDesign> finish(bool parsed) && {
    if (!parsed || failure_) {
      return Error{failure_.value_or(atLine(1) + "это не JSON")};
    }
    if (duplicate_) {
      return Error{*duplicate_};
    }
    if (!object_) {
      return Error{atLine(1) + "нужен объект JSON с полями макета"};
    }
    return std::move(parsed_);
  }

 private:
  // The text where the parser stopped, up to the end of the word it could not read.
  std::string shownToken(std::size_t offset) const {
    const std::string_view rest = text_.substr(offset);
    return excerpt(rest.substr(0, std::max<std::size_t>(1, rest.find_first_of(" \t\r\n,:]}"))));
  }

  // Whether the value now read is a member's own (not an element inside it).
  bool isMemberValue() const { return depth_ == 1 && object_ && member_; }

  bool scalar(JsonMember::Kind kind, const JsonNumber& number) {
    if (isMemberValue()) {
      member_->kind = kind;
      member_->number = number;
    } else if (depth_ == 2 && inList()) {
      strayElement();
    } else if (depth_ == 3 && inList() && pairGood_) {
      if (kind == JsonMember::Kind::Number && number.integer && pairLength_ < 2) {
        pair_[pairLength_] = number;
      } else {
        pairGood_ = false;
      }
      ++pairLength_;
    }
    return mark();
  }

  bool open(JsonMember::Kind kind) {
    if (depth_ == 0) {
      object_ = kind == JsonMember::Kind::Object;
    } else if (isMemberValue()) {
      member_->kind = kind;
    } else if (depth_ == 2 && inList()) {
      if (kind == JsonMember::Kind::List) {
        elementStart_ = lastEnd_;
        pairGood_ = true;
        pairLength_ = 0;
      } else {
        strayElement();
      }
    } else if (depth_ == 3 && inList()) {
      pairGood_ = false;
    }
    ++depth_;
    return mark();
  }

  bool close() {
    --depth_;
    if (depth_ == 0) {
      parsed_.endLine = lineNow();
    } else if (depth_ == 1) {
      member_ = nullptr;
    } else if (depth_ == 2 && inList()) {
      if (pairGood_ && pairLength_ == 2) {
        ++member_->elements;
        if (member_->pairs.size() <= static_cast<std::size_t>(kMaxVertexCount)) {
          member_->pairs.push_back(pair_);
        }
      } else {
        strayElementFrom(elementStart_);
      }
    }
    return mark();
  }

  bool inList() const { return object_ && member_ && member_->kind == JsonMember::Kind::List; }

  void strayElement() { strayElementFrom(lastEnd_); }

  // An element that is no pair: the text from where the element before it ended to where the
  // parser has read now, which is at most the element's first character past its end.
  void strayElementFrom(std::size_t start) {
    ++member_->elements;
    if (member_->strayElement) {
      return;
    }
    std::string_view element = text_.substr(0, offsetNow()).substr(std::min(start, offsetNow()));
    element.remove_prefix(std::min(element.find_first_not_of(" \t\r\n,"), element.size()));
    const std::size_t last = element.find_last_not_of(" \t\r\n,]");
    if (!element.starts_with('[') && last != std::string_view::npos) {
      element = element.substr(0, last + 1);
    }
    member_->strayElement = excerpt(element.substr(0, 4 * kExcerptCharacters));
  }

  std::size_t lineNow() const { return 1 + progress_.lineBreaks; }
  std::size_t offsetNow() const {
    return static_cast<std::size_t>(progress_.furthest - text_.data());
  }
  bool mark() {
    lastEnd_ = offsetNow();
    return true;
  }

  std::string_view text_;
  const Progress& progress_;
  const std::set<std::string>& fields_;
  ParsedDesign parsed_;
  int depth_ = 0;
  bool object_ = false;
  JsonMember* member_ = nullptr;
  std::string memberName_;
  std::size_t lastEnd_ = 0;
  std::size_t elementStart_ = 0;
  std::array<JsonNumber, 2> pair_;
  std::size_t pairLength_ = 0;
  bool pairGood_ = true;
  std::optional<std::string> duplicate_;
  std::optional<std::string> failure_;
};

Result<ParsedDesign> parseMembers(std::string_view text) {
  const std::vector<std::string> names = designFieldNames();
  const std::set<std::string> fields(names.begin(), names.end());
  ReadingPosition::Progress progress{text.data()};
  MemberCollector collector(text, progress, fields);
  const bool parsed =
      nlohmann::json::sax_parse(ReadingPosition(text.data(), &progress),
                                ReadingPosition(text.data() + text.size(), &progress), &collector);
  return std::move(collector).finish(parsed);
}

// Takes each field from its member, checked as the design file's reader checks it; the first
// refusal is kept.
class JsonReader {
 public:
  explicit JsonReader(const ParsedDesign& parsed) : parsed_(parsed) {}

  void text(DesignField field, std::string& target) {
    if (const JsonMember* value = member(field)) {
      if (value->kind != JsonMember::Kind::Text) {
        return refuse(*value, field, "нужен текст в кавычках");
      }
      take(*value, textFieldValue(field.name, value->text), target);
    }
  }
  void look(DesignField field, LineLook& look) { forEachLookPart(field.name, look, *this); }
  void byte(DesignField field, std::uint8_t& target, const FieldRange& range) {
    std::int32_t number = 0;
    if (readNumber(field, number, &range)) {
      target = static_cast<std::uint8_t>(number);
    }
  }
  void int32(DesignField field, std::int32_t& target) { readNumber(field, target, nullptr); }
  void count(DesignField field, std::int32_t& target, const FieldRange& range) {
    readNumber(field, target, &range);
  }
  void vertices(DesignField field, std::vector<Point>& target, std::int32_t count) {
    const JsonMember* value = member(field);
    if (!value) {
      return;
    }
    if (value->kind != JsonMember::Kind::List) {
      return refuse(*value, field, "нужен список пар [x, y]");
    }
    // Pairs before the first stray element are checked first, as they come in the text.
    for (const std::array<JsonNumber, 2>& pair : value->pairs) {
      if (target.size() == static_cast<std::size_t>(count)) {
        break;
      }
      Point vertex;
      if (!checkedNumber(*value, field, pair[0], vertex.x, nullptr) ||
          !checkedNumber(*value, field, pair[1], vertex.y, nullptr)) {
        return;
      }
      target.push_back(vertex);
    }
    if (value->strayElement) {
      return refuse(*value, field,
                    "вершина " + *value->strayElement + " не пара целых чисел [x, y]");
    }
    if (value->elements != static_cast<std::size_t>(count)) {
      target.clear();
      refuse(*value, field,
             std::to_string(value->elements) + " вершин, а vertCount " + std::to_string(count));
    }
  }
  void flag(DesignField field, bool& target) {
    if (const JsonMember* value = member(field)) {
      if (value->kind != JsonMember::Kind::Flag) {
        return refuse(*value, field, "нужно true или false");
      }
      target = value->flag;
    }
  }

  std::optional<std::string> finish() const { return error_; }

 private:
  const JsonMember* member(DesignField field) {
    if (error_) {
      return nullptr;
    }
    const auto found = parsed_.members.find(std::string(field.name));
    if (found == parsed_.members.end()) {
      error_ = atLine(parsed_.endLine) + "нет поля " + std::string(field.name);
      return nullptr;
    }
    return &found->second;
  }
  bool readNumber(DesignField field, std::int32_t& target, const FieldRange* range) {
    const JsonMember* value = member(field);
    if (!value) {
      return false;
    }
    if (value->kind != JsonMember::Kind::Number) {
      refuse(*value, field, "нужно целое число");
      return false;
    }
    return checkedNumber(*value, field, value->number, target, range);
  }
  bool checkedNumber(const JsonMember& member, DesignField field, const JsonNumber& number,
                     std::int32_t& target, const FieldRange* range) {
    if (!number.integer) {
      refuse(member, field, "нужно целое число");
      return false;
    }
    if (number.beyond) {
      error_ = atLine(member.line) + outOfRangeMessage(field.name, *number.beyond, range);
      return false;
    }
    return take(member, numberFieldValue(field.name, number.value, range), target);
  }
  template <class T>
  bool take(const JsonMember& member, const Result<T>& value, T& target) {
    if (!value) {
      error_ = atLine(member.line) + value.error();
      return false;
    }
    target = value.value();
    return true;
  }
  void refuse(const JsonMember& member, DesignField field, const std::string& what) {
    error_ = atLine(member.line) + "поле " + std::string(field.name) + ": " + what;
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
  if (const auto& stranger = parsed.value().stranger) {
    const std::optional<std::string> meant = fieldNameMeant(stranger->second);
    return Error{atLine(stranger->first) + "неизвестное поле " + excerpt(stranger->second) +
                 (meant ? " (может быть, " + *meant + "?)" : "")};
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
