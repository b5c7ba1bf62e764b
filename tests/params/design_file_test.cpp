// Protects the design file's bytes: field order and encodings, lengths, round trips, and the
// checked reader's refusals.
#include "params/design_file.h"
#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "params/default_design.h"

namespace velmo {
namespace {

// These helpers and tests check the encoder and decoder against a second, independent account of
// the file layout. bytesOf spells out expected bytes, zeros included, and encoded turns a record
// into file bytes, reporting a refusal. fieldSpans rebuilds the offset of each field from the
// record's text lengths and vertex count, and spanOf looks one up by name, so a test can inspect,
// overwrite or cut the file at a chosen field. The spans must come from a record whose texts and
// vertices are as long as those in the encoded one, or the offsets drift. withVertices and
// extremeDesign supply the larger records.
std::string bytesOf(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (unsigned value : values) {
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

// A refusal is recorded with EXPECT rather than ASSERT, because the ASSERT macros return without a
// value and this function has to return a string. The caller then carries on with empty bytes.
std::string encoded(const DesignRecord& record) {
  Result<std::string> bytes = encodeDesign(record);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? bytes.value() : std::string();
}

// Where each field of a record lies in its file, worked out from the encodings alone.
struct Span {
  std::string field;
  std::size_t offset;
  std::size_t size;
};

// The order of the add calls is the file's field order, so a field added to the format must be
// added here at the same place or every later offset is wrong.
std::vector<Span> fieldSpans(const DesignRecord& record) {
  std::vector<Span> spans;
  std::size_t at = 0;
  // Each span is recorded before the offset moves on, so spans touch without gaps. Edit1's 14
  // characters and their length byte give offset 0 and size 15, and Edit2's text then starts at
  // 15.
  auto add = [&](std::string field, std::size_t size) {
    spans.push_back({std::move(field), at, size});
    at += size;
  };
  // Names count from 1, so the first TrackBar is "TrackBar1" although its value sits at index 0 of
  // the record's array.
  auto numbered = [&](const std::string& stem, int count, std::size_t size) {
    for (int i = 1; i <= count; ++i) {
      add(stem + std::to_string(i), size);
    }
  };
  for (int i = 0; i < kLineCount; ++i) {
    add(kLineEditNames[i], 1 + record.texts[i].size());
  }
  for (int i = 0; i < kLineCount; ++i) {
    add(kFontBoxNames[i], 1 + record.fontNames[i].size());
  }
  for (int i = 0; i < kLineCount; ++i) {
    // 12 is the fixed part of a look: two int32s (8), the length byte of the font name (1) and
    // three flags (3). With "Arial" a look takes 17 bytes.
    add(std::string("look of ") + kLineEditNames[i], 12 + record.looks[i].fontName.size());
  }
  add("starIndex", 1);
  numbered("UpDown", kUpDownCount, 4);
  numbered("TrackBar", kTrackBarCount, 4);
  add("Shape2 left", 4);
  add("Shape2 top", 4);
  add("shapeKind", 1);
  numbered("SpinEdit", kSpinEditCount, 4);
  for (int i = 0; i < kDisplayTextCount; ++i) {
    add(kDisplayEditNames[i], 1 + record.displayTexts[i].size());
  }
  for (int number : kCheckBoxNumbers) {
    add("CheckBox" + std::to_string(number), 1);
  }
  add("centrePicFile", 1 + record.centrePicFile.size());
  for (const char* field : {"releaseX", "releaseY", "vertCount", "semiA", "semiB"}) {
    add(field, 4);
  }
  // Vertices come from the list itself, not from vertCount. A vertex is two int32s, hence 8 bytes;
  // an empty list adds no span and CheckBox22 follows semiB directly.
  numbered("vertex ", static_cast<int>(record.vertices.size()), 8);
  add("CheckBox22", 1);
  add("framePicFile", 1 + record.framePicFile.size());
  return spans;
}

// The result refers into the caller's vector, which must outlive it. An unknown name fails the
// test but still returns the first span, so the vector must not be empty.
const Span& spanOf(const std::vector<Span>& spans, const std::string& field) {
  for (const Span& span : spans) {
    if (span.field == field) {
      return span;
    }
  }
  ADD_FAILURE() << "no field " << field;
  return spans.front();
}

// Counts characters only. The length bytes belong to the fixed 396 bytes of the length formula, so
// adding them here would count them twice.
std::size_t textBytes(const DesignRecord& record) {
  std::size_t total = record.centrePicFile.size() + record.framePicFile.size();
  for (int i = 0; i < kLineCount; ++i) {
    total += record.texts[i].size() + record.fontNames[i].size() + record.looks[i].fontName.size();
  }
  for (const std::string& text : record.displayTexts) {
    total += text.size();
  }
  return total;
}

// vertCount and the list are set together because the encoder refuses a record where they differ.
// The points are merely distinct values and form no real outline: a count of 5 runs from (-350,
// 350) to (-322, 334).
DesignRecord withVertices(std::uint8_t shapeKind, int count) {
  DesignRecord design = defaultDesign();
  design.shapeKind = shapeKind;
  design.vertCount = count;
  for (int i = 0; i < count; ++i) {
    design.vertices.push_back({i * 7 - 350, 350 - i * i});
  }
  return design;
}

// Texts of nearly every byte value, extreme numbers and a full vertex table.
DesignRecord extremeDesign() {
  DesignRecord design = withVertices(0, kMaxVertexCount);
  std::string everyByte;
  // Stopping at 254 gives exactly 255 characters, the most a length byte can announce. One more
  // value would make 256 and the encoder would refuse the record.
  for (int value = 0; value < 255; ++value) {
    everyByte.push_back(static_cast<char>(value));  // 0xFF fills a text of another round trip
  }
  design.texts[0] = everyByte;
  design.texts[13].clear();
  design.fontNames[7] = everyByte;
  design.looks[3] = {INT_MIN, INT_MAX, everyByte, true, true, true};
  design.displayTexts[4] = everyByte;
  design.framePicFile.clear();
  design.starIndex = 17;
  design.upDownPositions = {-32768, 32767, 0, -1, 1, 200, 100};
  design.trackBarPositions = {-384, 383, 255, INT_MIN};
  design.spinEditValues.fill(INT_MAX);
  design.checkFlags.fill(true);
  design.checkBox22 = true;
  design.releaseX = -1;
  design.releaseY = INT_MIN;
  return design;
}

TEST(DesignFile, DefaultDesignBeginsWithTheFirstLine) {
  // The first field is Edit1's text: a length byte, then the Windows-1251 bytes.
  const std::string bytes = encoded(defaultDesign());
  // 0x0E is the length, 14, and the 14 text bytes follow, which makes the 15 bytes compared.
  EXPECT_EQ(bytes.substr(0, 15), bytesOf({0x0E, 0x2A, 0x20, 0x20, 0xD1, 0xF2, 0xF0, 0xEE, 0xEA,
                                          0xE0, 0x20, 0x31, 0x20, 0x20, 0x2A}));
}

TEST(DesignFile, DefaultDesignLooksAndSettingsBytes) {
  // Looks of Edit1 (black text) and Edit2, then everything from the star index to the
  // release point, as a freshly started program saves them.
  const std::string bytes = encoded(defaultDesign());
  const std::vector<Span> spans = fieldSpans(defaultDesign());
  // The tail of a look: the name's length, the name, and three cleared flags, 9 bytes. With the
  // two int32s before it a look is 17 bytes, so two looks fill the 34 compared below.
  const std::string arial = bytesOf({5, 'A', 'r', 'i', 'a', 'l', 0, 0, 0});
  const std::size_t looks = spanOf(spans, "look of Edit1").offset;
  EXPECT_EQ(bytes.substr(looks, 34), bytesOf({0x05, 0, 0, 0x80, 0, 0, 0, 0}) + arial +
                                         bytesOf({0x05, 0, 0, 0x80, 0x08, 0, 0, 0x80}) + arial);
  // Using the production writer here is not circular, since FieldEncodings pins writeint to
  // literal bytes.
  auto le32 = [](std::int32_t value) {
    std::string out;
    writeint(out, value);
    return out;
  };
  std::string settings = bytesOf({1});
  // Seven UpDown positions, four TrackBar positions, then Shape2's left (40) and top (64).
  for (std::int32_t value : {0, 10, 1, 5, 90, 90, 0, 0, 0, 0, 255, 40, 64}) {
    settings += le32(value);
  }
  settings += bytesOf({5});
  for (std::int32_t value :
       {30, 30, 30, 30, 30, 30, 30, 30, 3, 30, 30, 30, 30, 30, 30, 40, 360, 2000, 3}) {
    settings += le32(value);
  }
  // Five display texts, each behind its length byte: the leading 1 announces the single "*", 4 and
  // 6 announce the two texts ending in 0xEC 0xEC, and 3 each "90%".
  settings += bytesOf({1,   0x2A, 4,    '1', ' ', 0xEC, 0xEC, 6, '0', ',', '5',
                       ' ', 0xEC, 0xEC, 3,   '9', '0',  '%',  3, '9', '0', '%'});
  settings += std::string(20, '\0') + bytesOf({1}) + std::string(4 + 12, '\0') +
              bytesOf({1, 1, 0, 0, 1});  // CheckBox1..20, 21, 25..44, 45..48, 50
  settings += bytesOf({11}) + "rusgerb.bmp" + le32(0) + le32(0);
  const std::size_t star = spanOf(spans, "starIndex").offset;
  // 14 lines take 14 fixed bytes each (two length bytes and a 12-byte look), which is 196; the
  // other 292 bytes are the characters of the texts and font names.
  EXPECT_EQ(star, 488u);
  EXPECT_EQ(bytes.substr(star, settings.size()), settings);
}

TEST(DesignFile, DefaultDesignEndsWithOutlineWithoutVerticesAndFramePicture) {
  // N = 0: the CheckBox22 flag follows the vertical semi-axis directly.
  const std::string bytes = encoded(defaultDesign());
  // Read in order: vertCount 0, the semi-axes 350 and 350 (0x015E), the cleared CheckBox22, then
  // length 6 and the name. These 20 bytes take up where the settings compared in the previous test
  // stop, at 702 of 722.
  const std::string tail =
      bytesOf({0, 0, 0, 0, 0x5E, 0x01, 0, 0, 0x5E, 0x01, 0, 0, 0, 6}) + "r1.bmp";
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

// The 396 fixed bytes are 196 for the 14 lines, 1 for the star, 28 UpDown, 16 TrackBar, 8 for
// Shape2, 1 for the shape kind, 76 SpinEdit, 5 display length bytes, 42 flags, 1 for the centre
// picture's length, 20 for five int32s, 1 for CheckBox22 and 1 for the frame picture's length. The
// default adds 326 text bytes, giving 722, and five vertices add 40, giving 762.
TEST(DesignFile, FileLengthIsFixedPartPlusTextsPlusVertices) {
  // A file is 396 + T + 8N bytes long, T the text bytes and N the vertices.
  DesignRecord fullTexts = defaultDesign();
  fullTexts.texts.fill(std::string(255, 'x'));
  const struct {
    const char* name;
    DesignRecord record;
    std::size_t expected;  // worked out by hand where given, else 0
  } cases[] = {
      {"default", defaultDesign(), 722},      {"empty record", DesignRecord{}, 396},
      {"rectangle", withVertices(3, 5), 762}, {"99-gon", withVertices(1, 100), 1522},
      {"texts of 255 bytes", fullTexts, 0},   {"extreme", extremeDesign(), 0},
  };
  for (const auto& c : cases) {
    const std::size_t size = encoded(c.record).size();
    EXPECT_EQ(size, 396 + textBytes(c.record) + 8 * c.record.vertices.size()) << c.name;
    // The end of the last span must equal the file size, which ties fieldSpans to the encoder; the
    // tests that patch or cut files rely on its offsets.
    EXPECT_EQ(size, fieldSpans(c.record).back().offset + fieldSpans(c.record).back().size)
        << c.name;
    if (c.expected != 0) {
      EXPECT_EQ(size, c.expected) << c.name;
    }
  }
}

TEST(DesignFile, FieldEncodings) {
  // Little-endian int32s, one-byte flags, texts and looks in their byte layouts.
  std::string out;
  ASSERT_TRUE(writestr(out, ""));
  EXPECT_EQ(out, bytesOf({0}));
  out.clear();
  // -384 is 0xFFFFFE80, so its low byte 0x80 comes first. The second number has four different
  // bytes, so any wrong byte order would show.
  writeint(out, -384);
  writeint(out, 0x12345678);
  writebool(out, true);
  writebool(out, false);
  EXPECT_EQ(out, bytesOf({0x80, 0xFE, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 1, 0}));
  out.clear();
  ASSERT_TRUE(writelinefont(
      out, {static_cast<std::int32_t>(0x80000005u), 0x00FF00, "Ab", true, false, true}));
  EXPECT_EQ(out, bytesOf({0x05, 0, 0, 0x80, 0, 0xFF, 0, 0, 2, 'A', 'b', 1, 0, 1}));
}

TEST(DesignFile, WritersRefuseTextsLongerThanALengthByte) {
  // A text that a length byte cannot announce is refused, never stored with a wrong length.
  std::string out = "x";
  EXPECT_FALSE(writestr(out, std::string(256, 'a')));
  EXPECT_FALSE(writelinefont(out, {0, 0, std::string(300, 'a'), false, false, false}));
  EXPECT_EQ(out, "x");  // nothing appended
  ASSERT_TRUE(writestr(out, std::string(255, 'a')));
  // The "x", the length byte and 255 characters.
  EXPECT_EQ(out.size(), 257u);
  EXPECT_EQ(static_cast<unsigned char>(out[1]), 255u);
}

TEST(DesignFile, TrackBarAtLowestIsStoredAsFourBytes) {
  // Negative positions are stored in two's complement.
  DesignRecord design = defaultDesign();
  design.trackBarPositions[0] = -384;
  const std::string bytes = encoded(design);
  const std::vector<Span> spans = fieldSpans(design);
  const Span& span = spanOf(spans, "TrackBar1");
  EXPECT_EQ(bytes.substr(span.offset, span.size), bytesOf({0x80, 0xFE, 0xFF, 0xFF}));
}

TEST(DesignFile, EmptyTextIsOneZeroByte) {
  // An empty text takes one zero byte and shifts nothing else.
  DesignRecord design = defaultDesign();
  design.texts[0].clear();
  const std::string bytes = encoded(design);
  EXPECT_EQ(bytes.substr(0, 2), bytesOf({0, 0x0E}));  // then Edit2's 14 bytes
  // Only the 14 characters go; the length byte stays and now holds 0.
  EXPECT_EQ(bytes.size(), 722u - 14u);
}

TEST(DesignFile, CheckFlagsAreStoredInBoxNumberOrder) {
  // The 42 flags follow the box-number table, with the default states of a fresh program.
  const std::string bytes = encoded(defaultDesign());
  const std::vector<Span> spans = fieldSpans(defaultDesign());
  for (int number : kCheckBoxNumbers) {
    // The same states as the settings bytes above: 21 is set, and the last five boxes 45, 46, 47,
    // 48 and 50 read 1, 1, 0, 0, 1.
    const bool checked = number == 21 || number == 45 || number == 46 || number == 50;
    EXPECT_EQ(bytes[spanOf(spans, "CheckBox" + std::to_string(number)).offset], checked ? 1 : 0)
        << "CheckBox" << number;
  }
}

// CheckBox21 lies in the flag table and CheckBox22 after the vertices, so both places are patched.
// A stored 2 therefore loads as false and would be saved again as 0: byte-for-byte round trips
// hold for files the encoder wrote, not for every file the reader accepts.
TEST(DesignFile, OnlyAStoredOneReadsAsChecked) {
  // A flag byte other than 1 reads as unchecked and is no error.
  const std::vector<Span> spans = fieldSpans(defaultDesign());
  for (unsigned stored : {0u, 1u, 2u, 0x80u, 0xFFu}) {
    std::string bytes = encoded(defaultDesign());
    bytes[spanOf(spans, "CheckBox21").offset] = static_cast<char>(stored);
    bytes[spanOf(spans, "CheckBox22").offset] = static_cast<char>(stored);
    const Result<DesignRecord> design = decodeDesign(bytes);
    ASSERT_TRUE(design.ok()) << design.error();
    EXPECT_EQ(design.value().checkFlags[checkFlagIndex(21)], stored == 1) << stored;
    EXPECT_EQ(design.value().checkBox22, stored == 1) << stored;
  }
}

TEST(DesignFile, RoundTripsByteForByte) {
  // Encoding, decoding and encoding again gives the same record and the same bytes.
  DesignRecord shortAndLong = defaultDesign();
  shortAndLong.texts[1].clear();
  shortAndLong.texts[2] = std::string(255, '\xFF');
  shortAndLong.fontNames[0].clear();
  shortAndLong.centrePicFile = std::string(255, '/');
  const struct {
    const char* name;
    DesignRecord record;
  } cases[] = {{"default", defaultDesign()},
               {"rectangle", withVertices(3, 5)},
               {"99-gon", withVertices(1, 100)},
               {"texts of 0 and 255 bytes", shortAndLong},
               {"extreme", extremeDesign()}};
  for (const auto& c : cases) {
    const std::string bytes = encoded(c.record);
    const Result<DesignRecord> decoded = decodeDesign(bytes);
    ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error();
    EXPECT_TRUE(decoded.value() == c.record) << c.name;
    // Encoding again compares the files themselves, so a field lost in decoding shows here even if
    // the record comparison were to overlook it.
    EXPECT_EQ(encoded(decoded.value()), bytes) << c.name;
  }
}

TEST(DesignFile, BytesAfterTheLastFieldAreIgnored) {
  // Nothing after the frame picture name is read.
  const Result<DesignRecord> design = decodeDesign(encoded(defaultDesign()) + "trailing bytes");
  ASSERT_TRUE(design.ok()) << design.error();
  EXPECT_TRUE(design.value() == defaultDesign());
}

TEST(DesignFile, EveryCutFileEndsEarly) {
  // Every prefix: each field boundary and every point inside a field.
  for (const DesignRecord& record : {defaultDesign(), withVertices(3, 5)}) {
    const std::string bytes = encoded(record);
    const std::vector<Span> spans = fieldSpans(record);
    for (const Span& span : spans) {
      // The spans touch, so the cuts cover every length from 0 to one byte short of the whole
      // file. The full length is left out because it decodes: 722 cuts for the default and 762 for
      // the five-vertex record.
      for (std::size_t cut = span.offset; cut < span.offset + span.size; ++cut) {
        const Result<DesignRecord> design = decodeDesign(std::string_view(bytes).substr(0, cut));
        ASSERT_FALSE(design.ok()) << "cut at " << cut << " in " << span.field;
        EXPECT_EQ(design.error(), kReadBeyondEndOfFile) << "cut at " << cut << " in " << span.field;
      }
    }
  }
}

TEST(DesignFile, VertexCountBeyondTheVerticesPresentEndsEarly) {
  // A vertex count larger than the pairs present ends the file early.
  DesignRecord design = defaultDesign();
  std::string bytes = encoded(design);
  std::string count;
  writeint(count, 1);  // one vertex needs 8 bytes; only the flag and "r1.bmp" follow
  const std::vector<Span> spans = fieldSpans(design);
  // After semiB the file holds exactly 8 bytes: the flag, the length byte and "r1.bmp". The
  // claimed vertex uses them all up, so the file ends where CheckBox22 should be read.
  bytes.replace(spanOf(spans, "vertCount").offset, 4, count);
  const Result<DesignRecord> decoded = decodeDesign(bytes);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error(), kReadBeyondEndOfFile);
}

// The file behind a patched vertCount holds no vertices, so 998 or INT_MAX must be refused by
// range before any vertex is read; otherwise the error would be the early end. The highest count
// that loads is covered by the extreme record's round trip instead.
TEST(DesignFile, OutOfRangeValuesAreRefusedByName) {
  // Values the tables cannot hold are refused with the field's name; the limits themselves load.
  const struct {
    const char* field;
    std::int32_t stored;
    std::string message;  // empty: accepted
  } cases[] = {
      {"starIndex", 0, cp1251(u8"Номер звезды 0 вне пределов 1..17.")},
      {"starIndex", 18, cp1251(u8"Номер звезды 18 вне пределов 1..17.")},
      {"starIndex", 255, cp1251(u8"Номер звезды 255 вне пределов 1..17.")},
      {"starIndex", 17, ""},
      {"shapeKind", 6, cp1251(u8"Вид контура 6 вне пределов 0..5.")},
      {"shapeKind", 255, cp1251(u8"Вид контура 255 вне пределов 0..5.")},
      {"shapeKind", 0, ""},
      {"vertCount", -1, cp1251(u8"Число вершин -1 вне пределов 0..997.")},
      {"vertCount", 998, cp1251(u8"Число вершин 998 вне пределов 0..997.")},
      {"vertCount", INT_MIN, cp1251(u8"Число вершин -2147483648 вне пределов 0..997.")},
      {"vertCount", INT_MAX, cp1251(u8"Число вершин 2147483647 вне пределов 0..997.")},
  };
  const DesignRecord design = defaultDesign();
  const std::vector<Span> spans = fieldSpans(design);
  for (const auto& c : cases) {
    std::string bytes = encoded(design);
    std::string field;
    writeint(field, c.stored);
    const Span& span = spanOf(spans, c.field);
    // The value is cut to the field's own width. For one-byte fields the first little-endian byte
    // is the whole value, 18 becoming 0x12, while vertCount takes all four. The length stays the
    // same, so nothing after the field moves.
    bytes.replace(span.offset, span.size, field.substr(0, span.size));
    const Result<DesignRecord> decoded = decodeDesign(bytes);
    EXPECT_EQ(decoded.ok() ? std::string() : decoded.error(), c.message)
        << c.field << " " << c.stored;
  }
}

// Ranges have to be checked as each field is read. A reader that measured the whole file first
// would report the early end in the first case, where the star index is 0 and the file also stops
// before semiA.
TEST(DesignFile, FirstFaultInFileOrderIsReported) {
  // A refused star index comes before the end of a cut file, and an end before a late fault.
  std::string bytes = encoded(defaultDesign());
  const std::vector<Span> spans = fieldSpans(defaultDesign());
  bytes[spanOf(spans, "starIndex").offset] = 0;
  const Result<DesignRecord> early =
      decodeDesign(std::string_view(bytes).substr(0, spanOf(spans, "semiA").offset));
  ASSERT_FALSE(early.ok());
  EXPECT_EQ(early.error(), cp1251(u8"Номер звезды 0 вне пределов 1..17."));
  // This cut drops the star index itself, so its bad value is never seen and only the early end
  // can be reported.
  const Result<DesignRecord> late =
      decodeDesign(std::string_view(bytes).substr(0, spanOf(spans, "starIndex").offset));
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error(), kReadBeyondEndOfFile);
}

TEST(DesignFile, EmptyFileEndsAtOnce) {
  // An empty file ends before its first field.
  const Result<DesignRecord> design = decodeDesign("");
  ASSERT_FALSE(design.ok());
  EXPECT_EQ(design.error(), kReadBeyondEndOfFile);
}

TEST(DesignFile, EncoderRefusesWhatTheFileCannotHold) {
  // Saving refuses, naming the field, what could not be stored truthfully or loaded again.
  const std::string tooLong(256, 'a');
  const struct {
    // A plain function pointer accepts only lambdas that capture nothing, which is why the long
    // text is passed in as an argument.
    void (*change)(DesignRecord&, const std::string&);
    std::string message;
  } cases[] = {
      {[](DesignRecord& d, const std::string& t) { d.texts[2] = t; },
       cp1251(u8"Текст поля Edit3 длиннее 255 байт, которые помещаются в файл (256 байт).")},
      {[](DesignRecord& d, const std::string& t) { d.fontNames[8] = t; },
       cp1251(u8"Текст поля Fontname10 длиннее 255 байт, которые помещаются в файл (256 байт).")},
      {[](DesignRecord& d, const std::string& t) { d.looks[4].fontName = t; },
       cp1251(
           u8"Название шрифта поля Edit5 длиннее 255 байт, которые помещаются в файл (256 байт).")},
      {[](DesignRecord& d, const std::string& t) { d.displayTexts[4] = t; },
       cp1251(u8"Текст поля Edit19 длиннее 255 байт, которые помещаются в файл (256 байт).")},
      {[](DesignRecord& d, const std::string& t) { d.centrePicFile = t; },
       cp1251(u8"Имя картинки для центра длиннее 255 байт, которые помещаются в файл (256 байт).")},
      {[](DesignRecord& d, const std::string& t) { d.framePicFile = t + t; },
       cp1251(u8"Имя рамки длиннее 255 байт, которые помещаются в файл (512 байт).")},
      {[](DesignRecord& d, const std::string&) { d.starIndex = 0; },
       cp1251(u8"Номер звезды 0 вне пределов 1..17.")},
      {[](DesignRecord& d, const std::string&) { d.shapeKind = 6; },
       cp1251(u8"Вид контура 6 вне пределов 0..5.")},
      {[](DesignRecord& d, const std::string&) { d.vertCount = 3; },
       cp1251(u8"Число вершин 3 не совпадает с числом хранимых вершин 0.")},
      {[](DesignRecord& d, const std::string&) {
         // Count and list grow together so that they agree, leaving the range as the only fault.
         d.vertCount = 998;
         d.vertices.resize(998);
       },
       cp1251(u8"Число вершин 998 вне пределов 0..997.")},
  };
  for (const auto& c : cases) {
    // A fresh default for each case keeps one change from causing the next case's refusal.
    DesignRecord design = defaultDesign();
    c.change(design, tooLong);
    const Result<std::string> bytes = encodeDesign(design);
    // An accepted record turns into an empty string, which matches none of the messages, so a
    // missing refusal fails here.
    EXPECT_EQ(bytes.ok() ? std::string() : bytes.error(), c.message);
  }
}

}  // namespace
}  // namespace velmo
