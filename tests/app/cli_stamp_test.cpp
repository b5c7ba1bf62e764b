// Protects velmo-cli stamp: the seal lands at its place and true size on the page as shown,
// multiplied over the text, with the document's text and images as they were; and the
// documents it must not change are refused with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/cli_fixture.h"
#include "tests/output/printed_pdf.h"
#include "tests/stamp/drawn_page.h"
#include "tests/stamp/pdf_fixtures.h"

namespace velmo {
namespace {

enum class Expect { Stamped, Refused };

struct StampCase {
  const char* name;
  FixtureDocument document;
  double x;  // the place asked, mm from the top-left of the page as shown
  double y;
  std::vector<std::string> options;  // besides -o and --at
  int page = 1;                      // the page that gets the seal
  Expect expect = Expect::Stamped;
  const char* refusal = "";  // a part of the message for a refusal
  bool encrypted = false;
  bool damaged = false;
};

FixtureDocument pagesOf(std::vector<FixturePage> pages, bool signedForm = false) {
  FixtureDocument document;
  document.pages = std::move(pages);
  document.signedForm = signedForm;
  return document;
}

FixturePage underSeal(FixturePage page, double x, double y) {
  page.underSeal = ShownPoint{x, y};
  return page;
}

std::vector<StampCase> stampCases() {
  const FixturePage a4;
  FixturePage turned;
  turned.rotate = 90;
  FixturePage shifted;
  shifted.left = 100;
  shifted.bottom = 200;
  shifted.right = 695;
  shifted.top = 1042;
  FixturePage cropped;
  cropped.cropBox = "50 60 450 700";
  return {
      {"upright", pagesOf({underSeal(a4, 150, 200)}), 150, 200, {}},
      {"turned_seal", pagesOf({underSeal(a4, 100, 120)}), 100, 120, {"--angle", "-12"}},
      {"page_2_of_3", pagesOf({a4, underSeal(a4, 60, 60), a4}), 60, 60, {"--page", "2"}, 2},
      {"last_page", pagesOf({a4, underSeal(a4, 160, 250)}), 160, 250, {"--page", "last"}, 2},
      {"rotate_90", pagesOf({underSeal(turned, 230, 60)}), 230, 60, {}},
      {"media_origin_not_0_0", pagesOf({underSeal(shifted, 105, 148)}), 105, 148, {}},
      {"crop_box_inside_media_box", pagesOf({underSeal(cropped, 70, 100)}), 70, 100, {}},
      {"signed_broken_when_asked",
       pagesOf({underSeal(a4, 150, 200)}, true),
       150,
       200,
       {"--break-signatures"}},
      {"encrypted", pagesOf({a4}), 100, 100, {}, 1, Expect::Refused, "зашифрован", true},
      {"signed", pagesOf({a4}, true), 100, 100, {}, 1, Expect::Refused, "подписан"},
      {"damaged", pagesOf({a4}), 100, 100, {}, 1, Expect::Refused, "повреждён", false, true},
      {"page_it_lacks",
       pagesOf({a4, a4}),
       100,
       100,
       {"--page", "3"},
       1,
       Expect::Refused,
       "нет страницы 3"},
      {"page_zero", pagesOf({a4}), 100, 100, {"--page", "0"}, 1, Expect::Refused, "нет страницы 0"},
      {"off_the_page", pagesOf({a4}), 215, 100, {}, 1, Expect::Refused, "за краем страницы"},
  };
}

class StampTable : public CliTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StampTable, PutsTheSealInPlaceOrRefuses) {
  const StampCase& c = GetParam();
  const std::string document = folder.file("документ.pdf");
  std::string bytes = fixturePdf(c.document);
  if (c.damaged) {
    bytes = bytes.substr(0, bytes.size() / 2) + "\x01\x02 garbage";
  }
  writeBytes(document, bytes);
  if (c.encrypted) {
    const std::string plain = folder.file("plain.pdf");
    std::filesystem::rename(document, plain);
    const test::CommandRun run = test::runCommand("qpdf --encrypt user owner 256 -- " +
                                                  quoted(plain) + " " + quoted(document));
    ASSERT_EQ(run.status, 0) << run.output;
  }
  const std::string before = readBytes(document);
  const std::string output = folder.file("out.pdf");
  std::vector<std::string> args{"stamp", document, "-o",
                                output,  "--at",   std::to_string(c.x) + "," + std::to_string(c.y)};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const CliRun run = this->run(args, 60);
  EXPECT_EQ(readBytes(document), before) << "the input is never changed";

  if (c.expect == Expect::Refused) {
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("документ.pdf"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              c.encrypted ? 4 : 3)
        << "nothing but the input, its plain source and the run's own output is left";
    return;
  }
  ASSERT_EQ(run.status, 0) << run.err;

  // The seal's ink on a page of its own, to know its true size.
  const std::string seal = folder.file("seal.pdf");
  ASSERT_EQ(this->run({"render", "-o", seal}).status, 0);
  const InkBox alone = inkBox(drawnPage(folder, seal, 1, "seal"));

  for (std::size_t page = 1; page <= c.document.pages.size(); ++page) {
    const Page was = drawnPage(folder, document, static_cast<int>(page), "was");
    const Page now = drawnPage(folder, output, static_cast<int>(page), "now");
    ASSERT_GT(was.width, 0) << "pdftoppm draws the document";
    ASSERT_EQ(now.width, was.width);
    ASSERT_EQ(now.height, was.height);
    if (static_cast<int>(page) != c.page) {
      EXPECT_EQ(now.rgb, was.rgb) << "page " << page << " is left as it was";
      continue;
    }
    const InkBox box = inkBox(now);
    ASSERT_GE(box.right, 0) << "no ink on the page";
    EXPECT_NEAR(box.centreX(), c.x, 0.1);
    EXPECT_NEAR(box.centreY(), c.y, 0.1);
    EXPECT_NEAR(box.width(), alone.width(), 0.1);
    EXPECT_NEAR(box.height(), alone.height(), 0.1);
    EXPECT_NEAR(box.width(), 38.2, 0.3) << "the default seal's true size";
    // Multiplied: the text under the ink stays as dark as it was.
    int textUnderInk = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        if (was.dark(x, y, 60)) {
          EXPECT_TRUE(now.dark(x, y, 90)) << "at " << x << ", " << y;
          if (x >= 2 && x + 2 < now.width && (now.ink(x - 2, y) || now.ink(x + 2, y))) {
            ++textUnderInk;
          }
          if (::testing::Test::HasFailure()) {
            return;
          }
        }
      }
    }
    EXPECT_GT(textUnderInk, 50) << "the text lies under the ink";
  }
  const auto text = [&](const std::string& pdf) {
    return test::runCommand("pdftotext " + quoted(pdf) + " -").output;
  };
  EXPECT_EQ(text(output), text(document));
  EXPECT_NE(text(output).find("Invoice 17"), std::string::npos);
  const auto images = [&](const std::string& pdf) {
    return test::runCommand("pdfimages -list " + quoted(pdf)).output;
  };
  EXPECT_EQ(images(output), images(document)) << "no image is added";
}

INSTANTIATE_TEST_SUITE_P(Cases, StampTable, ::testing::ValuesIn(stampCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class StampAged : public CliTest {};

// An aged seal goes in as a 1-bit mask four times finer than the working canvas, still
// multiplied and at its place: its thousands of specks traced into curves would make the
// document megabytes larger.
TEST_F(StampAged, GoesInAsAnImageMask) {
  FixtureDocument document;
  document.pages[0].underSeal = ShownPoint{100, 150};
  const std::string input = folder.file("act.pdf");
  writeBytes(input, fixturePdf(document));
  const std::string output = folder.file("out.pdf");
  const CliRun run = this->run(
      {"stamp", input, "-o", output, "--at", "100,150", "--smear", "--scratch", "--seed", "7"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string images = test::runCommand("pdfimages -list " + quoted(output)).output;
  EXPECT_NE(images.find("stencil  3072  3072"), std::string::npos) << images;
  EXPECT_LT(std::filesystem::file_size(output), 300000u);
  const Page was = drawnPage(folder, input, 1, "was");
  const Page now = drawnPage(folder, output, 1, "now");
  ASSERT_GT(now.width, 0);
  const InkBox box = inkBox(now);
  EXPECT_NEAR(box.centreX(), 100, 0.3);  // the specks at the rim make the edge ragged
  EXPECT_NEAR(box.centreY(), 150, 0.3);
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (was.dark(x, y, 60)) {
        ASSERT_TRUE(now.dark(x, y, 90)) << "at " << x << ", " << y;
      }
    }
  }
}

// Documents made to wear a reader out: each is answered within 5 seconds of the processor and
// 600 MB.
struct BoundCase {
  const char* name;
  std::string (*document)();
  int status;
  const char* message;  // a part of what is said, if anything
};

std::string millionPages() {
  constexpr int kPages = 1000000;
  std::string kids;
  for (int i = 0; i < kPages; ++i) {
    kids += std::to_string(i + 3) + " 0 R ";
  }
  std::vector<std::string> objects{
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [" + kids + "] /Count 1000000 /MediaBox [0 0 595 842] >>"};
  objects.resize(kPages + 2, "<< /Type /Page /Parent 2 0 R >>");
  return pdfOfObjects(objects);
}

std::string pageTreeLoop() {
  return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>",
                       "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"});
}

std::string hundredMegabytes() {
  const std::string content = "%" + std::string(100 << 20, 'x') + "\n0 g 10 10 100 100 re f\n";
  return pdfOfObjects(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
       "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"});
}

class BoundedReading : public CliTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundedReading, AnswersWithinTimeAndMemory) {
  const BoundCase& c = GetParam();
  const std::string document = folder.file("big.pdf");
  writeBytes(document, c.document());
  const std::string output = folder.file("out.pdf");
  // Five seconds of the processor's time, so that other work on the machine does not count;
  // the clock's bound only stops a hang. The address sanitizer's own memory and slowness hide
  // the program's, so there the answer alone is checked.
#if defined(__SANITIZE_ADDRESS__)
  const std::string bounds;
#else
  const std::string bounds = "ulimit -v 614400 -t 5; ";
#endif
  const std::string command = bounds + "timeout -s KILL 60 " + quoted(VELMO_CLI_PATH) + " stamp " +
                              quoted(document) + " -o " + quoted(output) + " --at 100,100 2>" +
                              quoted(folder.file("err.txt"));
  const test::CommandRun run = test::runCommand("bash -c " + quoted(command));
  const std::string said = readBytes(folder.file("err.txt"));
  EXPECT_EQ(run.status, c.status) << said;
  EXPECT_NE(said.find(c.message), std::string::npos) << said;
  EXPECT_EQ(std::filesystem::exists(output), c.status == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BoundedReading,
    ::testing::Values(BoundCase{"million_pages", millionPages, 2, "больше 50000 страниц"},
                      BoundCase{"page_tree_loop", pageTreeLoop, 2, "повреждён"},
                      BoundCase{"hundred_megabytes", hundredMegabytes, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmo
