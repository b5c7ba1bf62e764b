// Protects velmo-cli's work on many seals: each seal of a batch is the file its own run makes,
// --set is the same as a design holding the value, a table merges into a template row by row,
// and designs go to JSON and back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "params/design_json.h"
#include "tests/app/cli_fixture.h"

namespace velmo {
namespace {

class CliBatchTest : public CliTest {
 protected:
  // The seal a run of its own makes.
  std::string singleRender(std::vector<std::string> args, const std::string& name) {
    args.insert(args.begin(), "render");
    args.push_back("-o");
    args.push_back(folder.file(name));
    const CliRun result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return readBytes(folder.file(name));
  }
};

DesignRecord rectangleDesign() {
  DesignRecord d = defaultDesign();
  d.texts[0] = "\xCF\xE5\xF7\xE0\xF2\xFC";  // "Печать"
  d.shapeKind = 1;
  d.vertices = {{-300, -200}, {300, -200}, {300, 200}, {-300, 200}, {-300, -200}};
  d.vertCount = 5;
  return d;
}

// The file's bytes without what its writer stamps on each file of a process: cairo numbers
// its surfaces across the process, and a PDF carries the time it was made.
std::string drawnPart(std::string bytes) {
  // Cut what follows each marker up to its end: the surface's digits, the date's bracket.
  const auto cut = [&bytes](const std::string& marker, const std::string& end) {
    for (std::size_t at = bytes.find(marker); at != std::string::npos;
         at = bytes.find(marker, at + marker.size())) {
      const std::size_t stop = bytes.find_first_of(end, at + marker.size());
      bytes.erase(at + marker.size(), stop - at - marker.size());
    }
  };
  cut("id=\"surface", "\"");
  cut("/CreationDate (", ")");
  return bytes;
}

// Protects the batch: every design of one run gives the file its own run gives, effects from
// the same seed included, in every format (the vectors but for their stamps).
TEST_F(CliBatchTest, EachBatchSealIsItsOwnSingleRender) {
  const std::vector<std::string> designs = {designFile(defaultDesign(), "start.v61"),
                                            designFile(distinctDesign(), "distinct.v61"),
                                            designFile(rectangleDesign(), "rectangle.v61")};
  const std::vector<std::string> effects = {"--smear", "--auto", "--seed", "11"};
  for (const char* format : {"bmp", "png", "svg", "pdf"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), designs.begin(), designs.end());
    args.insert(args.end(), effects.begin(), effects.end());
    args.insert(args.end(), {"-o", folder.file("out") + "/", "--format", format});
    const CliRun batch = run(args);
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err, "Сделано 3 печати, не сделано 0\n");
    for (const std::string& design : designs) {
      const std::string name = std::filesystem::path(design).stem().string() + "." + format;
      std::vector<std::string> single = {design};
      single.insert(single.end(), effects.begin(), effects.end());
      const std::string own = singleRender(single, "single." + std::string(format));
      const std::string made = readBytes(folder.file("out/" + name));
      const bool vector = std::string_view(format) == "svg" || std::string_view(format) == "pdf";
      EXPECT_TRUE(made == own || (vector && drawnPart(made) == drawnPart(own))) << name;
      EXPECT_GT(own.size(), 1000u);
    }
  }
  // PNG unless chosen.
  const CliRun png = run({"render", designs[0], "-o", folder.file("plain") + "/"});
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(readBytes(folder.file("plain/start.png")).substr(0, 4), "\x89PNG");
}

// Protects a failing design in a batch: named, the others still made, status 2 at the end.
TEST_F(CliBatchTest, AFailedDesignIsNamedAndTheOthersAreMade) {
  const std::string good = designFile(defaultDesign(), "good.v61");
  const std::string broken = folder.file("broken.v61");
  writeBytes(broken, "short");
  const std::string missing = folder.file("missing.v61");
  const std::string again = folder.file("again");
  std::filesystem::create_directory(again);
  const std::string twin = again + "/good.v61";
  writeBytes(twin, readBytes(good));
  const CliRun result =
      run({"render", broken, good, missing, twin, "-o", folder.file("out/"), "--format", "bmp"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("velmo-cli: " + broken + ": "), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("velmo-cli: " + missing + ": "), std::string::npos) << result.err;
  // A second design of the same name would overwrite the first one's seal: it is refused.
  EXPECT_NE(result.err.find("velmo-cli: " + twin + ": "), std::string::npos) << result.err;
  EXPECT_EQ(readBytes(folder.file("out/good.bmp")).size(), 590902u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("out")),
                          std::filesystem::directory_iterator()),
            1);
}

// Protects batch usage: several designs need a folder, a folder needs a design, a bad format
// is bad usage.
TEST_F(CliBatchTest, BatchUsageIsChecked) {
  const std::string design = designFile(defaultDesign(), "d.v61");
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"render", design, design, "-o", folder.file("seal.png")}, 1},
      {{"render", "-o", folder.file("out/")}, 1},
      {{"render", design, "-o", folder.file("seal.png"), "--format", "bmp"}, 1},
      {{"render", design, "-o", folder.file("out/"), "--format", "gif"}, 1},
      {{"render", design, "-o", folder.file("out/"), "--format", ".svg"}, 1},
      {{"render", design, "-o", folder.file("out/"), "--scale", "9"}, 1},
  };
  for (const auto& c : cases) {
    const CliRun result = run(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("seal.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("out/d.png")));
  }
}

// Protects --set: a render with a field set gives the file a render of a design holding that
// value gives, for each kind of field, with and without a design file.
TEST_F(CliBatchTest, SetIsTheSameAsADesignHoldingTheValue) {
  const struct {
    const char* setting;
    void (*change)(DesignRecord&);
  } cases[] = {
      {"Edit1=ООО «Ромашка»",
       [](DesignRecord& d) { d.texts[0] = "\xCE\xCE\xCE \xAB\xD0\xEE\xEC\xE0\xF8\xEA\xE0\xBB"; }},
      {"SpinEdit1=40", [](DesignRecord& d) { d.spinEditValues[0] = 40; }},
      {"starIndex=3", [](DesignRecord& d) { d.starIndex = 3; }},
      {"CheckBox45=0", [](DesignRecord& d) { d.checkFlags[checkFlagIndex(45)] = false; }},
      {"TrackBar4=0", [](DesignRecord& d) { d.trackBarPositions[3] = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    for (bool fromFile : {false, true}) {
      DesignRecord holding = defaultDesign();
      c.change(holding);
      const std::string expected = singleRender({designFile(holding, "holding.v61")}, "file.bmp");
      std::vector<std::string> args = {"--set", c.setting};
      if (fromFile) {
        args.push_back(designFile(defaultDesign(), "base.v61"));
      }
      EXPECT_EQ(singleRender(args, "set.bmp"), expected);
    }
  }
  // The same for a batch and for print.
  const std::string base = designFile(defaultDesign(), "base.v61");
  DesignRecord holding = defaultDesign();
  holding.texts[4] = "\xD2\xE2\xE5\xF0\xFC";  // "Тверь"
  const std::string holdingFile = designFile(holding, "holding.v61");
  EXPECT_EQ(
      run({"render", base, "--set", "Edit5=Тверь", "-o", folder.file("b/"), "--format", "bmp"})
          .status,
      0);
  EXPECT_EQ(readBytes(folder.file("b/base.bmp")), singleRender({holdingFile}, "h.bmp"));
  EXPECT_EQ(run({"print", base, "--set", "Edit5=Тверь", "-o", folder.file("set.pdf")}).status, 0);
  EXPECT_EQ(run({"print", holdingFile, "-o", folder.file("holding.pdf")}).status, 0);
  EXPECT_GT(readBytes(folder.file("set.pdf")).size(), 1000u);
  EXPECT_EQ(readBytes(folder.file("set.pdf")), readBytes(folder.file("holding.pdf")));
}

// Protects --set refusals: an unknown field is bad usage, a refused value a failure; both
// name the field and nothing is made.
TEST_F(CliBatchTest, SetRefusalsNameTheField) {
  const struct {
    const char* setting;
    int status;
    const char* message;
  } cases[] = {
      {"Edit99=x", 1, "velmo-cli: --set Edit99: неизвестное поле Edit99\n"},
      {"=x", 1, ""},
      {"Edit1", 1, ""},
      {"starIndex=18", 2, "velmo-cli: --set starIndex: поле starIndex: 18 вне пределов 1..17\n"},
      {"Edit1=☃", 2,
       "velmo-cli: --set Edit1: поле Edit1: знак «☃» не входит в кодировку Windows-1251\n"},
      {"CheckBox1=2", 2,
       "velmo-cli: --set CheckBox1: поле CheckBox1: «2» не флажок (нужно 1, 0, true или false)\n"},
  };
  const std::string output = folder.file("seal.png");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    const CliRun result = run({"render", "--set", c.setting, "-o", output});
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(result.err.starts_with(c.message)) << result.err;
    if (c.status == 1) {
      EXPECT_NE(result.err.find("Использование: velmo-cli render"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// Protects merge: one seal a row, each the render of the template with the row's fields;
// quotes, commas, line breaks and Cyrillic come through; names from values are made safe.
TEST_F(CliBatchTest, MergeMakesOneSealPerRow) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  const std::string table = folder.file("table.csv");
  writeBytes(table,
             "\xEF\xBB\xBF"
             "file,Edit1,Edit5,SpinEdit1,note\r\n"
             "\"Ромашка, ООО\",\"ООО \"\"Ромашка\"\"\",Тверь,40,\"two\r\nlines\"\r\n"
             "../escape,Отдел кадров,,30,x\r\n"
             ".hidden,\"a,b\",Псков,25,\r\n");
  const CliRun result = run({"merge", templ, table, "-o", folder.file("seals/{file}.bmp")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "Сделано 3 печати, не сделано 0\n");
  const struct {
    const char* file;
    std::vector<std::string> settings;
  } rows[] = {
      {"Ромашка, ООО.bmp", {"Edit1=ООО \"Ромашка\"", "Edit5=Тверь", "SpinEdit1=40"}},
      {"___escape.bmp", {"Edit1=Отдел кадров", "Edit5=", "SpinEdit1=30"}},
      {"_hidden.bmp", {"Edit1=a,b", "Edit5=Псков", "SpinEdit1=25"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    std::vector<std::string> args = {templ};
    for (const std::string& setting : row.settings) {
      args.insert(args.end(), {"--set", setting});
    }
    EXPECT_EQ(readBytes(folder.file(std::string("seals/") + row.file)),
              singleRender(args, "single.bmp"));
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("seals")),
                          std::filesystem::directory_iterator()),
            3);
  EXPECT_FALSE(std::filesystem::exists(folder.file("escape.bmp")));
}

// Protects merge refusals: a character Windows-1251 lacks names its row and column and only
// that row fails; a pattern without a column or naming an unknown one makes nothing.
TEST_F(CliBatchTest, MergeRefusalsNameRowAndColumn) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  const std::string table = folder.file("table.csv");
  writeBytes(table, "file,Edit1\none,Первый\ntwo,Снеговик ☃\nthree,Третий\n/one,Снова\n");
  const CliRun result = run({"merge", templ, table, "-o", folder.file("out/{file}.png")});
  EXPECT_EQ(result.status, 2);
  const std::string snowman = table +
                              ", строка 3, столбец 2 (Edit1): поле Edit1: знак «☃» не входит в "
                              "кодировку Windows-1251\n";
  EXPECT_EQ(result.err, "velmo-cli: " + snowman + "Не сделаны:\n  " + snowman +
                            "Сделано 3 печати, не сделано 1\n");
  EXPECT_TRUE(std::filesystem::exists(folder.file("out/_one.png")));
  // A row that would overwrite an earlier row's seal is refused.
  writeBytes(table, "file,Edit1\none,Первый\ntwo,Снеговик ☃\nthree,Третий\none,Снова\n");
  std::filesystem::remove_all(folder.file("out"));
  const CliRun twice = run({"merge", templ, table, "-o", folder.file("out/{file}.png")});
  EXPECT_EQ(twice.status, 2);
  const std::string overwrite = table + ", строка 5: печать " + folder.file("out/one.png") +
                                " уже делается из строки 2, эта строка пропущена\n";
  EXPECT_EQ(twice.err, "velmo-cli: " + snowman + "velmo-cli: " + overwrite + "Не сделаны:\n  " +
                           snowman + "  " + overwrite + "Сделано 2 печати, не сделано 2\n");
  EXPECT_EQ(readBytes(folder.file("out/one.png")),
            singleRender({templ, "--set", "Edit1=Первый"}, "one.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("out/two.png")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("out/three.png")));

  const struct {
    std::string pattern;
    int status;
    std::string message;
  } patterns[] = {
      {folder.file("bad/seal.png"), 1, "нет ни одного {столбца}"},
      {folder.file("bad/{town}.png"), 1, "нет столбца «town»"},
      {folder.file("bad/{file}.jpg"), 1, "должен кончаться на .png"},
  };
  for (const auto& p : patterns) {
    SCOPED_TRACE(p.pattern);
    const CliRun refused = run({"merge", templ, table, "-o", p.pattern});
    EXPECT_EQ(refused.status, p.status);
    EXPECT_NE(refused.err.find(p.message), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("bad")));
  }
  writeBytes(table, "file,Edit1\none,\"open\n");
  const CliRun broken = run({"merge", templ, table, "-o", folder.file("bad/{file}.png")});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err,
            "velmo-cli: " + table +
                ": строка 2, столбец 2: кавычка открыта и не закрыта до конца таблицы\n");
}

// Protects what a batch says and leaves: the last count with its Russian plural, the seals not
// made with their reasons, --quiet, --keep leaving a file that is there, --jobs and its bad
// values; no temporary file is left in any case.
TEST_F(CliBatchTest, BatchRunsCountAndKeep) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  const std::string out = folder.file("out");
  const auto table = [&](const std::string& rows) {
    const std::string path = folder.file("rows.csv");
    writeBytes(path, "file,Edit1\n" + rows);
    return path;
  };
  const struct {
    std::string rows;
    std::vector<std::string> options;
    int status;
    std::string endsWith;  // of standard error
    int files;             // in the output folder afterwards
  } cases[] = {
      {"a,A\n", {}, 0, "Сделано 1 печать, не сделано 0\n", 1},
      {"a,A\nb,B\nc,C\nd,D\ne,E\n", {"--jobs", "2"}, 0, "Сделано 5 печатей, не сделано 0\n", 5},
      {"a,A\nb,B\nc,C\n", {"--jobs", "1"}, 0, "Сделано 3 печати, не сделано 0\n", 3},
      {"a,A\nb,☃\n",
       {},
       2,
       "Не сделаны:\n  " + folder.file("rows.csv") +
           ", строка 3, столбец 2 (Edit1): поле Edit1: знак «☃» не входит в кодировку "
           "Windows-1251\nСделано 1 печать, не сделано 1\n",
       1},
      {"a,A\nb,B\n", {"--quiet"}, 0, "", 2},
      {"a,A\nkept,B\n",
       {"--keep"},
       0,
       "Оставлены как были: 1 печать\nСделано 1 печать, не сделано 0\n",
       1},
      {"a,A\n", {"--jobs", "0"}, 1, "Подробнее: velmo-cli --help\n", 0},
      {"a,A\n", {"--jobs", "many"}, 1, "Подробнее: velmo-cli --help\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows + c.endsWith);
    std::filesystem::remove_all(out);
    std::filesystem::create_directory(out);
    writeBytes(out + "/kept.png", "what was there");
    std::vector<std::string> args = {"merge", templ, table(c.rows), "-o", out + "/{file}.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun result = run(args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_TRUE(result.err.ends_with(c.endsWith)) << result.err;
    if (c.endsWith.empty()) {
      EXPECT_EQ(result.err, "");
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
      files += entry.path().filename() != "kept.png" ? 1 : 0;
    }
    EXPECT_EQ(files, c.files);
    const bool keeping = std::find(c.options.begin(), c.options.end(), "--keep") != c.options.end();
    EXPECT_EQ(readBytes(out + "/kept.png") == "what was there",
              keeping || c.rows.find("kept") == std::string::npos);
  }
}

// Protects the proof sheet: every seal made or kept, 20 to an A4 page, each under its file's
// name, in a PDF that poppler reads; only a PDF may be asked for, and nothing is left behind.
// Sets a variable of the environment for the runs of one test, and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(CliBatchTest, SheetLaysEverySealOnA4Pages) {
  // The sanitizer build's runs: cairo's cached fonts are no leak of ours (see the file).
  const ScopedEnvironment unwind("ASAN_OPTIONS", "fast_unwind_on_malloc=0");
  const ScopedEnvironment suppressions(
      "LSAN_OPTIONS", "suppressions=" VELMO_SOURCE_ROOT "/tests/app/cairo_text.lsan.supp");
  const std::string templ = designFile(defaultDesign(), "template.v61");
  std::string rows = "file,Edit1\n";
  for (int i = 1; i <= 21; ++i) {
    rows += "seal" + std::to_string(i) + ",Печать " + std::to_string(i) + "\n";
  }
  writeBytes(folder.file("rows.csv"), rows);
  std::filesystem::create_directory(folder.file("out"));
  writeBytes(folder.file("out/seal21.png"), readBytes(templ));  // kept: still on the sheet
  const std::string sheet = folder.file("proofs.pdf");
  const CliRun made = run({"merge", templ, folder.file("rows.csv"), "-o",
                           folder.file("out/{file}.png"), "--keep", "--sheet", sheet});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string info = folder.file("info.txt");
  const std::string text = folder.file("text.txt");
  ASSERT_EQ(std::system(("pdfinfo " + quoted(sheet) + " >" + quoted(info) + " 2>&1 && pdftotext " +
                         quoted(sheet) + " " + quoted(text))
                            .c_str()),
            0)
      << readBytes(info);
  EXPECT_NE(readBytes(info).find("Pages:           2\n"), std::string::npos) << readBytes(info);
  EXPECT_NE(readBytes(info).find("595.276 x 841.89 pts (A4)"), std::string::npos);
  const std::string labels = readBytes(text);
  for (const char* label : {"seal1.png", "seal20.png", "seal21.png"}) {
    EXPECT_NE(labels.find(label), std::string::npos) << label << " in " << labels;
  }
  EXPECT_EQ(readBytes(folder.file("out/seal21.png")), readBytes(templ));

  const CliRun notPdf = run({"merge", templ, folder.file("rows.csv"), "-o",
                             folder.file("out2/{file}.png"), "--sheet", folder.file("proofs.png")});
  EXPECT_EQ(notPdf.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("out2")));
}

// Protects dump and build: every design, every byte 0x20..0xFF in a text included, comes back
// byte for byte through JSON, on standard output or in a file.
TEST_F(CliBatchTest, DumpAndBuildGiveTheDesignBack) {
  DesignRecord bytes = distinctDesign();
  bytes.texts[2].clear();
  for (int b = 0x20; b <= 0xFF; ++b) {
    bytes.texts[2].push_back(static_cast<char>(b));
  }
  bytes.displayTexts[4] = "\x98\x98";
  DesignRecord negative = rectangleDesign();
  negative.trackBarPositions[0] = -384;
  negative.looks[3].boxColor = static_cast<std::int32_t>(0x80000008);
  for (const DesignRecord& design : {defaultDesign(), distinctDesign(), bytes, negative}) {
    const std::string input = designFile(design, "in.v61");
    const CliRun toFile = run({"dump", input, "-o", folder.file("d.json")});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    const CliRun toOut = run({"dump", input});
    EXPECT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.out, readBytes(folder.file("d.json")));
    EXPECT_EQ(toOut.out, designToJson(design));
    const CliRun built = run({"build", folder.file("d.json"), "-o", folder.file("out.v61")});
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(readBytes(folder.file("out.v61")), readBytes(input));
  }
}

// Protects build's refusals: the file, the line and the field are named; nothing is written.
TEST_F(CliBatchTest, BadJsonIsRefused) {
  std::string json = designToJson(defaultDesign());
  json.replace(json.find("\"shapeKind\": 5"), 14, "\"shapeKind\": 9");
  const std::string input = folder.file("bad.json");
  writeBytes(input, json);
  const std::string output = folder.file("out.v61");
  const CliRun result = run({"build", input, "-o", output});
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(result.err.starts_with("velmo-cli: " + input + ": строка "));
  EXPECT_NE(result.err.find(": поле shapeKind: 9 вне пределов 0..5\n"), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(output));

  writeBytes(input, "{\n  \"Edit1\": \"x\"\n  \"Edit2\": \"y\"\n}\n");
  const CliRun syntax = run({"build", input, "-o", output});
  EXPECT_EQ(syntax.status, 2);
  EXPECT_TRUE(syntax.err.starts_with("velmo-cli: " + input + ": строка 3, знак 9: это не JSON"))
      << syntax.err;
  const CliRun missing = run({"build", folder.file("none.json"), "-o", output});
  EXPECT_EQ(missing.status, 2);
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace velmo
