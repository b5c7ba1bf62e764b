#include "params/design_file.h"

#include "platform/cp1251.h"

namespace velmo {

static_assert(sizeof(Point::x) == 4, "vertices are stored as int32");

namespace {

// The named ranges the reader refuses to go beyond and the writer refuses to store, so a
// saved design always loads again.
struct FieldRange {
  std::u8string_view name;  // begins the sentence
  std::int32_t low;
  std::int32_t high;
};

constexpr FieldRange kStarIndexRange{u8"Номер звезды", 1, 17};
constexpr FieldRange kShapeKindRange{u8"Вид контура", 0, 5};
constexpr FieldRange kVertexCountRange{u8"Число вершин", 0, kMaxVertexCount};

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
  const std::optional<std::string_view> bytes = in.take(1);
  return bytes ? static_cast<std::uint8_t>((*bytes)[0]) : 0;
}

// A refused value fails the reader, naming the field, unless it failed before.
void checkField(DesignReader& in, const FieldRange& range, std::int32_t value) {
  if (const std::optional<std::string> error = rangeError(range, value)) {
    in.fail(*error);
  }
}

// Builds the file field by field, keeping the first refusal.
class Encoder {
 public:
  // `field` names the text as a sentence begins ("Текст поля Edit3").
  void text(std::string_view value, std::string_view field) {
    if (!writestr(bytes_, value)) {
      refuseLongText(field, value.size());
    }
  }
  void text(std::string_view value, const char* control) {
    text(value, cp1251(u8"Текст поля ") + control);
  }
  void look(const LineLook& value, const char* control) {
    if (!writelinefont(bytes_, value)) {
      refuseLongText(cp1251(u8"Название шрифта поля ") + control, value.fontName.size());
    }
  }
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
  std::string& bytes() { return bytes_; }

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
  for (int shift = 0; shift < 32; shift += 8) {
    writebyte(out, static_cast<std::uint8_t>(bits >> shift));
  }
}

void writebool(std::string& out, bool flag) {
  writebyte(out, flag ? 1 : 0);
}

bool writelinefont(std::string& out, const LineLook& look) {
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
  if (failed() || bytes_.size() - position_ < count) {
    fail(kReadBeyondEndOfFile);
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
  for (int i = 3; i >= 0; --i) {
    bits = (bits << 8) | static_cast<std::uint8_t>((*bytes)[i]);
  }
  return static_cast<std::int32_t>(bits);
}

bool readbool(DesignReader& in) {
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
  if (static_cast<std::size_t>(record.vertCount) != record.vertices.size()) {
    out.refuse(cp1251(u8"Число вершин ") + std::to_string(record.vertCount) +
               cp1251(u8" не совпадает с числом хранимых вершин ") +
               std::to_string(record.vertices.size()) + ".");
  }
  for (int i = 0; i < kLineCount; ++i) {
    out.text(record.texts[i], kLineEditNames[i]);
  }
  for (int i = 0; i < kLineCount; ++i) {
    out.text(record.fontNames[i], kFontBoxNames[i]);
  }
  for (int i = 0; i < kLineCount; ++i) {
    out.look(record.looks[i], kLineEditNames[i]);
  }
  std::string& bytes = out.bytes();
  writebyte(bytes, record.starIndex);
  for (std::int32_t position : record.upDownPositions) {
    writeint(bytes, position);
  }
  for (std::int32_t position : record.trackBarPositions) {
    writeint(bytes, position);
  }
  writeint(bytes, record.shape2Left);
  writeint(bytes, record.shape2Top);
  writebyte(bytes, record.shapeKind);
  for (std::int32_t value : record.spinEditValues) {
    writeint(bytes, value);
  }
  for (int i = 0; i < kDisplayTextCount; ++i) {
    out.text(record.displayTexts[i], kDisplayEditNames[i]);
  }
  for (bool flag : record.checkFlags) {
    writebool(bytes, flag);
  }
  out.text(record.centrePicFile, cp1251(u8"Имя картинки для центра"));
  writeint(bytes, record.releaseX);
  writeint(bytes, record.releaseY);
  writeint(bytes, record.vertCount);
  writeint(bytes, record.semiA);
  writeint(bytes, record.semiB);
  for (const Point& vertex : record.vertices) {
    writeint(bytes, vertex.x);
    writeint(bytes, vertex.y);
  }
  writebool(bytes, record.checkBox22);
  out.text(record.framePicFile, cp1251(u8"Имя рамки"));
  return std::move(out).finish();
}

Result<DesignRecord> decodeDesign(std::string_view bytes) {
  DesignReader in(bytes);
  DesignRecord record;
  for (std::string& text : record.texts) {
    text = readstr(in);
  }
  for (std::string& name : record.fontNames) {
    name = readstr(in);
  }
  for (LineLook& look : record.looks) {
    look = readlinefont(in);
  }
  record.starIndex = readbyte(in);
  checkField(in, kStarIndexRange, record.starIndex);
  for (std::int32_t& position : record.upDownPositions) {
    position = readint(in);
  }
  for (std::int32_t& position : record.trackBarPositions) {
    position = readint(in);
  }
  record.shape2Left = readint(in);
  record.shape2Top = readint(in);
  record.shapeKind = readbyte(in);
  checkField(in, kShapeKindRange, record.shapeKind);
  for (std::int32_t& value : record.spinEditValues) {
    value = readint(in);
  }
  for (std::string& text : record.displayTexts) {
    text = readstr(in);
  }
  for (bool& flag : record.checkFlags) {
    flag = readbool(in);
  }
  record.centrePicFile = readstr(in);
  record.releaseX = readint(in);
  record.releaseY = readint(in);
  record.vertCount = readint(in);
  checkField(in, kVertexCountRange, record.vertCount);
  record.semiA = readint(in);
  record.semiB = readint(in);
  if (!in.failed()) {
    record.vertices.resize(static_cast<std::size_t>(record.vertCount));
  }
  for (Point& vertex : record.vertices) {
    vertex.x = readint(in);
    vertex.y = readint(in);
  }
  record.checkBox22 = readbool(in);
  record.framePicFile = readstr(in);
  if (in.failed()) {
    return Error{in.error()};
  }
  return record;
}

}  // namespace velmo
