// Protects reading a picture through the lookup: the bytes of the very place find() gives,
// whole whatever their length, nothing for a name found nowhere, for the resolved name the
// message of the name itself, FIFOs and devices refused unread, Windows-1251 names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "picture/picture_lookup.h"
#include "platform/safe_file.h"
#include "tests/picture/picture_lookup_fixture.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;
using Bytes = PictureLookup::Bytes;

class PictureLookupReadTest : public PictureLookupFolders {
 protected:
  // A file of `size` bytes that differ from place to place, so that a read shows its source.
  Bytes write(const fs::path& path, std::size_t size, char seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
      bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    std::ofstream(root_ / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    return bytes;
  }
};

// The place read is the place found, in the lookup's order, and the file comes whole, short
// or longer than any first guess at its length.
TEST_F(PictureLookupReadTest, ReadsTheFoundPlaceWhole) {
  const Bytes second = write("assets2/a.bmp", 5, 'b');
  EXPECT_EQ(lookup.read("a.bmp")->value(), second);
  const Bytes first = write("assets1/a.bmp", 100'003, 'a');
  EXPECT_EQ(lookup.read("a.bmp")->value(), first);
  const auto restoring = lookup.restoring(root_ / "designs" / "seal.v61");
  const Bytes beside = write("designs/a.bmp", 0, 'd');
  EXPECT_EQ(lookup.read("a.bmp")->value(), beside);
  const Bytes here = write("work/a.bmp", 4096, 'w');
  EXPECT_EQ(lookup.read("a.bmp")->value(), here);
  EXPECT_EQ(lookup.find("a.bmp"), fs::path("a.bmp"));
  EXPECT_EQ(lookup.readResolved("a.bmp").value(), here);
}

// A folder is passed over for the next place; a name found nowhere reads nothing, and its
// resolved read fails with the message for the name as given.
TEST_F(PictureLookupReadTest, FoldersAndMissingNames) {
  fs::create_directories(root_ / "work" / "b.bmp");
  const Bytes asset = write("assets2/b.bmp", 3, 'x');
  EXPECT_EQ(lookup.read("b.bmp")->value(), asset);
  EXPECT_EQ(lookup.read("missing.bmp"), std::nullopt);
  EXPECT_EQ(lookup.read(""), std::nullopt);
  EXPECT_EQ(lookup.readResolved("missing.bmp").error(), fileErrorMessage(ENOENT));
  fs::create_directories(root_ / "work" / "folder.bmp");
  EXPECT_EQ(lookup.readResolved("folder.bmp").error(), fileErrorMessage(EISDIR));
}

// A FIFO or a device is never waited on nor read: it is passed over for the next place like
// a folder, and when no place has a file the first of them is refused with its reason.
TEST_F(PictureLookupReadTest, FifosAndDevicesAreRefusedUnread) {
  ASSERT_EQ(::mkfifo((root_ / "work" / "pipe.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(canOpenForReading("pipe.bmp"));
  EXPECT_EQ(lookup.find("pipe.bmp"), std::nullopt);
  const std::optional<Result<Bytes>> refused = lookup.read("pipe.bmp");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->error(), notARegularFileMessage(false));
  EXPECT_EQ(lookup.readResolved("pipe.bmp").error(), notARegularFileMessage(false));
  EXPECT_EQ(lookup.readResolved("/dev/zero").error(), notARegularFileMessage(false));
  const Bytes asset = write("assets1/pipe.bmp", 5, 'p');
  EXPECT_EQ(lookup.read("pipe.bmp")->value(), asset);
}

// Names are Windows-1251 like every text of a design and are found under their UTF-8
// spelling; a name stored as UTF-8 bytes by an earlier version is still found.
TEST_F(PictureLookupReadTest, NamesAreWindows1251) {
  const Bytes emblem = write("designs/\xd0\xb3\xd0\xb5\xd1\x80\xd0\xb1.bmp", 7, 'g');
  const auto restoring = lookup.restoring(root_ / "designs" / "seal.v61");
  const std::string windows1251 = "\xe3\xe5\xf0\xe1.bmp";  // "герб.bmp"
  EXPECT_EQ(lookup.read(windows1251)->value(), emblem);
  EXPECT_EQ(lookup.readResolved(windows1251).value(), emblem);
  EXPECT_EQ(lookup.find(windows1251), root_ / "designs" / "\xd0\xb3\xd0\xb5\xd1\x80\xd0\xb1.bmp");
  EXPECT_EQ(lookup.read("\xd0\xb3\xd0\xb5\xd1\x80\xd0\xb1.bmp")->value(), emblem);
}

}  // namespace
}  // namespace velmo
