#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "params/design_record.h"
#include "platform/cp1251.h"
#include "platform/result.h"

// The design file: a flat little-endian sequence of fields with no signature or version.
// A text is a length byte and that many Windows-1251 bytes, an int32 four bytes, a flag one
// byte (only 1 reads as true), a look 12 bytes plus its font name. Files are read and
// checked whole before anything uses them, and written beside the target first so that a
// failed save leaves the old file as it was.
namespace velmo {

// Why a file that ends before its last field is refused.
inline const std::string kReadBeyondEndOfFile = cp1251(
    u8"Файл обрывается раньше последнего поля: он обрезан или не является файлом параметров.");

// The longest text one length byte can announce.
inline constexpr std::size_t kMaxTextBytes = 255;
// 14 texts, 14 font names, 14 looks, 5 display texts and the two picture names.
inline constexpr std::size_t kTextFieldCount = 49;
// A design file without text bytes and vertices: the fixed part of every file.
inline constexpr std::size_t kFixedDesignBytes = 396;
// The longest file a design can make; nothing past it is ever read.
inline constexpr std::size_t kMaxDesignFileBytes =
    kFixedDesignBytes + kTextFieldCount * kMaxTextBytes + 8 * kMaxVertexCount;

// Field writers, each appending one field to the bytes of a file being built. A text longer
// than kMaxTextBytes cannot be stored truthfully: writestr and writelinefont then append
// nothing and give false.
[[nodiscard]] bool writestr(std::string& out, std::string_view text);
void writeint(std::string& out, std::int32_t value);
void writebool(std::string& out, bool flag);
[[nodiscard]] bool writelinefont(std::string& out, const LineLook& look);

// A read position in the bytes of a design file. The first failure (the file ends before a
// field, or a value is refused) is kept, and every read after it fails too, so a decoder can
// read a run of fields and ask once at the end.
class DesignReader {
 public:
  explicit DesignReader(std::string_view bytes) : bytes_(bytes) {}

  // The next count bytes, or nothing (and kReadBeyondEndOfFile) if fewer are left.
  std::optional<std::string_view> take(std::size_t count);
  // Keeps message unless an earlier failure is kept already.
  void fail(std::string message);

  bool failed() const { return error_.has_value(); }
  const std::string& error() const { return error_.value(); }
  std::size_t position() const { return position_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::optional<std::string> error_;
};

// Field readers: after a failure they give empty texts, zeros and false.
std::string readstr(DesignReader& in);
std::int32_t readint(DesignReader& in);
bool readbool(DesignReader& in);
LineLook readlinefont(DesignReader& in);

// The file's bytes for a design. Refused, naming the field, when a text is longer than 255
// bytes, the star index is outside 1..17, the outline kind above 5, or the vertex count
// outside 0..997 or different from the number of vertices.
Result<std::string> encodeDesign(const DesignRecord& record);

// The design a file holds, checked whole: a file that ends before its last field gives
// kReadBeyondEndOfFile; a star index, outline kind or vertex count out of range is
// refused with a message naming the field. Bytes after the last field are ignored.
Result<DesignRecord> decodeDesign(std::string_view bytes);

// Writes the design to a temporary file beside path and renames it over path once it is
// complete; on failure path is untouched and the temporary file removed. An existing path
// that is read-only (no write permission bit at all) or a directory is refused as access
// denied.
Result<void> saveDesignFile(const std::string& path, const DesignRecord& record);

// Reads the file at path and decodes it.
Result<DesignRecord> loadDesignFile(const std::string& path);

}  // namespace velmo
