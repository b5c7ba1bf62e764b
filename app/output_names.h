#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/seal_formats.h"
#include "platform/result.h"

// Names of the seal files that one run makes from many designs or many table rows.
namespace velmo {

// The format an extension alone ("png", ".PNG") names, or nothing.
std::optional<SealFormat> sealFormatOf(std::string_view extension);

// A file name made safe to write from text that came with the data: folder separators and
// control characters (C0 and C1) and the bidirectional controls that make a name read
// otherwise than it is become '_', leading dots '_' as well (no hidden names, no "..") and an
// empty name "_".
std::string safeFileName(std::string_view text);

// A text with {column} places, each standing for that column's value in a table's row; "{{"
// and "}}" write a brace. An output pattern's file name, or a composed value such as
// "ИНН {inn}".
class ColumnTemplate {
 public:
  // Refused (the reason, a Russian phrase in UTF-8) when a brace is left open, closes nothing
  // or encloses nothing.
  static Result<ColumnTemplate> parse(std::string_view text);

  // The columns named, each once, in order of first use.
  const std::vector<std::string>& columns() const { return columns_; }

  // The text for a row, given each column's value.
  std::string fill(const std::function<std::string(const std::string& column)>& value) const;

 private:
  struct Piece {
    std::string text;
    bool isColumn = false;
  };

  std::vector<Piece> pieces_;
  std::vector<std::string> columns_;
};

// An output pattern such as "seals/{file}.png": the folder and file name a table's row gives,
// each {column} replaced with that column's value, its spaces around it trimmed, and the name
// made safe. The places may only stand in the file's name (a value never chooses a folder),
// and there must be at least one.
class OutputPattern {
 public:
  // Refused (a Russian message in UTF-8) when there is no {column}, a brace is left open or
  // empty, a place is in the folder part, or the extension is not a seal format.
  static Result<OutputPattern> parse(std::string_view pattern);

  const std::vector<std::string>& columns() const { return name_.columns(); }
  SealFormat format() const { return format_; }

  // The path for a row, given each column's value.
  std::string fill(const std::function<std::string(const std::string& column)>& value) const;

 private:
  explicit OutputPattern(ColumnTemplate name) : name_(std::move(name)) {}

  std::string folder_;  // with its trailing '/', or empty
  ColumnTemplate name_;
  SealFormat format_ = SealFormat::Png;
};

}  // namespace velmo
