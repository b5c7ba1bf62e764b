/*
 * Joins Windows-1251 pieces into one message: the fixed Russian words are converted from UTF-8,
 * while the file name and the reason are copied byte for byte and must already be in Windows-1251.
 */
#include "platform/failure_message.h"

#include "platform/cp1251.h"
#include "platform/system_files.h"

namespace velmo {

std::string shownFileName(const std::string& fileName) {
  return utf8ToCp1251(fileName);
}

std::string shownFileName(const std::filesystem::path& fileName) {
  return shownFileName(system_files::utf8Of(fileName));
}

namespace {

// A reason as a whole sentence: some are written without their full stop.
std::string sentence(std::string_view reason) {
  std::string text(reason);
  // Only the last byte counts, so a reason ending in a space still gains a full stop; an empty one
  // stays empty.
  if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') {
    text += '.';
  }
  return text;
}

}  // namespace

std::string failureMessage(std::u8string_view what, std::string_view fileName,
                           std::string_view reason) {
  return cp1251(what) + cp1251(u8" «") + std::string(fileName) + cp1251(u8"». ") + sentence(reason);
}

std::string failureMessage(std::u8string_view what, std::string_view reason) {
  return cp1251(what) + ". " + sentence(reason);
}

}  // namespace velmo
