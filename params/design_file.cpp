/*
 * Converts a design to the bytes of its file and back, with both directions walking
 * forEachDesignField so that they agree on the order. Encoder is the visitor that appends each
 * field through the write functions, Decoder the one that fills each field through the read
 * functions and a DesignReader. Neither walk stops at a problem: the first refusal is kept, the
 * walk runs on, and encodeDesign or decodeDesign asks once at the end and drops the partial
 * result.
 */
#include "params/design_file.h"

#include "params/design_fields.h"
#include "platform/cp1251.h"

namespace velmo {

static_assert(sizeof(Point::x) == 4, "vertices are stored as int32");

namespace {

std::optional<std::string> rangeError(const FieldRange& range, std::int32_t value) {
  if (value >= range.low && value <= range.high) {
    return std::nullopt;
  }
  return cp1251(range.name) + " " + std::to_string(value) + cp1251(u8" вне пределов ") +
         std::to_string(range.low) + ".." + std::to_string(range.high) + ".";
}

void writebyte(std::string& out, std::uint8_t value) {
  out.push_back(static_cast<char>(value));
}

std::uint8_t readbyte(DesignReader& in) {
  // The 0 given after a failed read can itself be refused, as a star index below 1, but fail()
  // keeps the earlier message, so a cut file is still reported as cut.
  const std::optional<std::string_view> bytes = in.take(1);
  return bytes ? static_cast<std::uint8_t>((*bytes)[0]) : 0;
}

// A refused value fails the reader, naming the field, unless it failed before.
void checkField(DesignReader& in, const FieldRange& range, std::int32_t value) {
  if (const std::optional<std::string> error = rangeError(range, value)) {
    in.fail(*error);
  }
}

// Builds the file field by field, keeping the first refusal. The ranges are checked before
// the fields are written, so a refused value is named even when a text is too long as well.
class Encoder {
 public:
  // A text is named as a sentence begins ("Текст поля Edit3"), unless the field has words of
  // its own ("Имя рамки").
  void text(DesignField field, const std::string& value) {
    if (!writestr(bytes_, value)) {
      refuseLongText(field.words.empty() ? cp1251(u8"Текст поля ") + std::string(field.name)
                                         : cp1251(field.words),
                     value.size());
    }
  }
  void look(DesignField field, const LineLook& value) {
    if (!writelinefont(bytes_, value)) {
      refuseLongText(cp1251(u8"Название шрифта поля ") + std::string(field.name),
                     value.fontName.size());
    }
  }
  void byte(DesignField, std::uint8_t value, const FieldRange&) { writebyte(bytes_, value); }
  void int32(DesignField, std::int32_t value) { writeint(bytes_, value); }
  void count(DesignField, std::int32_t value, const FieldRange&) { writeint(bytes_, value); }
  void vertices(DesignField, const std::vector<Point>& vertices, std::int32_t) {
    for (const Point& vertex : vertices) {
      writeint(bytes_, vertex.x);
      writeint(bytes_, vertex.y);
    }
  }
  void flag(DesignField, bool value) { writebool(bytes_, value); }

  void checked(const FieldRange& range, std::int32_t value) {
    if (const std::optional<std::string> message = rangeError(range, value)) {
      refuse(*message);
    }
  }
  void refuse(std::string_view message) {
    if (!error_) {
      error_ = std::string(message);
    }
  }

  // Callable only on an expiring Encoder, since it moves the bytes out. After a refusal the bytes
  // may lack a field, so the error is returned in their place.
  Result<std::string> finish() && {
    if (error_) {
      return Error{*error_};
    }
    return std::move(bytes_);
  }

 private:
  void refuseLongText(std::string_view field, std::size_t size) {
    refuse(std::string(field) + cp1251(u8" длиннее ") + std::to_string(kMaxTextBytes) +
           cp1251(u8" байт, которые помещаются в файл (") + std::to_string(size) +
           cp1251(u8" байт)."));
  }

  std::string bytes_;
  std::optional<std::string> error_;
};

// Reads the file field by field; a refused value fails the reader where it stands.
struct Decoder {
  DesignReader& in;

  void text(DesignField, std::string& value) { value = readstr(in); }
  void look(DesignField, LineLook& value) { value = readlinefont(in); }
  void byte(DesignField, std::uint8_t& value, const FieldRange& range) {
    value = readbyte(in);
    checkField(in, range, value);
  }
  void int32(DesignField, std::int32_t& value) { value = readint(in); }
  void count(DesignField, std::int32_t& value, const FieldRange& range) {
    value = readint(in);
    checkField(in, range, value);
  }
  void vertices(DesignField, std::vector<Point>& vertices, std::int32_t count) {
    // The count was read earlier in the same walk. With no failure so far it has passed its range
    // check and is 0 to 997, so the resize below can neither take a negative size nor grow huge.
    if (in.failed()) {
      return;  // the count may be anything
    }
    vertices.resize(static_cast<std::size_t>(count));
    for (Point& vertex : vertices) {
      vertex.x = readint(in);
      vertex.y = readint(in);
    }
  }
  void flag(DesignField, bool& value) { value = readbool(in); }
};

}  // namespace

bool writestr(std::string& out, std::string_view text) {
  if (text.size() > kMaxTextBytes) {
    return false;
  }
  writebyte(out, static_cast<std::uint8_t>(text.size()));
  out.append(text);
  return true;
}

void writeint(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Lowest byte first whatever the machine's own order: 350 is 0x15E and is written as 5E 01 00
  // 00.
  for (int shift = 0; shift < 32; shift += 8) {
    writebyte(out, static_cast<std::uint8_t>(bits >> shift));
  }
}

void writebool(std::string& out, bool flag) {
  writebyte(out, flag ? 1 : 0);
}

bool writelinefont(std::string& out, const LineLook& look) {
  // Checked before anything is appended, so that false leaves out unchanged; writestr alone would
  // refuse only after the two colours were in.
  if (look.fontName.size() > kMaxTextBytes) {
    return false;
  }
  writeint(out, look.boxColor);
  writeint(out, look.fontColor);
  (void)writestr(out, look.fontName);  // cannot fail: the length was checked above
  writebool(out, look.bold);
  writebool(out, look.italic);
  writebool(out, look.underline);
  return true;
}

std::optional<std::string_view> DesignReader::take(std::size_t count) {
  // Comparing count with what is left avoids a sum that could overflow. The subtraction cannot
  // wrap, because position_ moves only after this check and so never passes the end.
  if (failed() || bytes_.size() - position_ < count) {
    fail(std::string(kReadBeyondEndOfFile));
    return std::nullopt;
  }
  const std::string_view taken = bytes_.substr(position_, count);
  position_ += count;
  return taken;
}

void DesignReader::fail(std::string message) {
  if (!error_) {
    error_ = std::move(message);
  }
}

std::string readstr(DesignReader& in) {
  const std::uint8_t length = readbyte(in);
  const std::optional<std::string_view> bytes = in.take(length);
  return bytes ? std::string(*bytes) : std::string();
}

std::int32_t readint(DesignReader& in) {
  const std::optional<std::string_view> bytes = in.take(4);
  if (!bytes) {
    return 0;
  }
  std::uint32_t bits = 0;
  // Starts from the highest byte, stored last: 5E 01 00 00 gives 0, 0, 1 and then 0x15E, which is
  // 350. The cast to uint8_t keeps a byte such as 0xFF from being sign-extended over the higher
  // bits where char is signed.
  for (int i = 3; i >= 0; --i) {
    bits = (bits << 8) | static_cast<std::uint8_t>((*bytes)[i]);
  }
  return static_cast<std::int32_t>(bits);
}

bool readbool(DesignReader& in) {
  // A byte such as 2 reads as false without failing, and would be written back as 0.
  return readbyte(in) == 1;
}

LineLook readlinefont(DesignReader& in) {
  LineLook look;
  look.boxColor = readint(in);
  look.fontColor = readint(in);
  look.fontName = readstr(in);
  look.bold = readbool(in);
  look.italic = readbool(in);
  look.underline = readbool(in);
  return look;
}

Result<std::string> encodeDesign(const DesignRecord& record) {
  Encoder out;
  out.checked(kStarIndexRange, record.starIndex);
  out.checked(kShapeKindRange, record.shapeKind);
  out.checked(kVertexCountRange, record.vertCount);
  // Decoder reads exactly vertCount pairs, so a file with another number of them would shift the
  // fields that follow. A negative count becomes a huge size here, but the range check before has
  // already named it and that message stays.
  if (static_cast<std::size_t>(record.vertCount) != record.vertices.size()) {
    out.refuse(cp1251(u8"Число вершин ") + std::to_string(record.vertCount) +
               cp1251(u8" не совпадает с числом хранимых вершин ") +
               std::to_string(record.vertices.size()) + ".");
  }
  forEachDesignField(record, out);
  return std::move(out).finish();
}

Result<DesignRecord> decodeDesign(std::string_view bytes) {
  DesignReader in(bytes);
  DesignRecord record;
  forEachDesignField(record, Decoder{in});
  if (in.failed()) {
    return Error{in.error()};
  }
  return record;
}

}  // namespace velmo
