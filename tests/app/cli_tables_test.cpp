// Protects merge with tables as spreadsheets write them: every separator and encoding gives
// the seals the same values typed on the command line give; composed values take the row's
// text; columns that set nothing, near misses of field names, cells a seal cannot show and
// outlines without vertices are refused or named; a link at an output name is replaced, never
// written through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/cli_fixture.h"

namespace velmo {
namespace {

using CliTablesTest = CliTest;

// Protects the reading of every kind of table: the seals are those of --set with the values.
TEST_F(CliTablesTest, EverySeparatorAndEncodingGivesTheTypedSeals) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  // The pictures typed on the command line are the yardstick for every table below. Here {1} is
  // plain text in the value, while merge has to write it as {{1}}: with inn 7701, "ИНН {inn}
  // {{1}}" becomes "ИНН 7701 {1}".
  const std::string first = singleRender({templ, "--set", "Edit1=ООО \"Ромашка\"", "--set",
                                          "Edit5=Тверь, ул. Мира", "--set", "Edit2=ИНН 7701 {1}"},
                                         "first.bmp");
  // Edit5 is set to nothing on purpose: row b has an empty cell there, which must act as an empty
  // value and not as a column left out.
  const std::string second = singleRender(
      {templ, "--set", "Edit1=Отдел кадров", "--set", "Edit5=", "--set", "Edit2=ИНН 12 {1}"},
      "second.bmp");
  // Each table holds the same two rows, a and b, in another spelling. Empty options leave merge to
  // find the separator and encoding itself; the last case names both.
  const struct {
    const char* what;
    std::string table;
    std::vector<std::string> options;
  } cases[] = {
      {"commas, UTF-8",
       "file,Edit1,Edit5,inn\n"
       "a,\"ООО \"\"Ромашка\"\"\",\"Тверь, ул. Мира\",7701\n"
       "b,Отдел кадров,,12\n",
       {}},
      {"semicolons, UTF-8 with a mark, CR LF, a blank row",
       "\xEF\xBB\xBF"
       "file;Edit1;Edit5;inn\r\n"
       "a;\"ООО \"\"Ромашка\"\"\";Тверь, ул. Мира;7701\r\n"
       ";;;\r\n"
       "b;Отдел кадров;;12\r\n",
       {}},
      {"tabs, lone CR",
       "file\tEdit1\tEdit5\tinn\r"
       "a\tООО \"Ромашка\"\tТверь, ул. Мира\t7701\r"
       "b\tОтдел кадров\t\t12\r",
       {}},
      {"semicolons, Windows-1251",
       "file;Edit1;Edit5;inn\n"
       "a;\"\xCE\xCE\xCE \"\"\xD0\xEE\xEC\xE0\xF8\xEA\xE0\"\"\";\xD2\xE2\xE5\xF0\xFC, \xF3\xEB. "
       "\xCC\xE8\xF0\xE0;7701\n"
       "b;\xCE\xF2\xE4\xE5\xEB \xEA\xE0\xE4\xF0\xEE\xE2;;12\n",
       {}},
      {"semicolons said, Windows-1251 said",
       "file;Edit1;Edit5;inn\n"
       "a;\"\xCE\xCE\xCE \"\"\xD0\xEE\xEC\xE0\xF8\xEA\xE0\"\"\";\xD2\xE2\xE5\xF0\xFC, \xF3\xEB. "
       "\xCC\xE8\xF0\xE0;7701\n"
       "b;\xCE\xF2\xE4\xE5\xEB \xEA\xE0\xE4\xF0\xEE\xE2;;12\n",
       {"--separator", ";", "--encoding", "windows-1251"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting without the folder keeps an earlier case's seals from passing for this one's, and
    // means that merge has to create it.
    std::filesystem::remove_all(folder.file("out"));
    const std::string table = folder.file("table.csv");
    writeBytes(table, c.table);
    // Single braces take the cell of that column in the row, so {file} names the seal and {inn}
    // goes into its text.
    std::vector<std::string> args{"merge",
                                  templ,
                                  table,
                                  "-o",
                                  folder.file("out/{file}.bmp"),
                                  "--set",
                                  "Edit2=ИНН {inn} {{1}}"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    // The whole of standard error is compared, so a warning would fail the case too. The columns
    // file and inn are no --set fields here, yet they count as used through the name pattern and
    // the composed value.
    EXPECT_EQ(result.err, "Сделано 2 печати, не сделано 0\n");
    EXPECT_EQ(readBytes(folder.file("out/a.bmp")), first);
    EXPECT_EQ(readBytes(folder.file("out/b.bmp")), second);
    // A default directory_iterator is the end, so this counts the entries. Two of them show that
    // the blank row ";;;" made no seal.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("out")), {}), 2);
  }
}

// Protects the refusals of tables and of their rows: what is refused is named with its row
// and column, and the rows that can be made are made.
TEST_F(CliTablesTest, RefusalsNameWhatIsWrong) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  const std::string table = folder.file("table.csv");
  // Status 1 goes with a --set that is wrong in itself or names a column the table lacks, 2 with a
  // table or row that is refused, and 0 with a mere warning.
  const struct {
    const char* what;
    std::string table;
    std::vector<std::string> options;
    int status;
    // The first %t stands for the path of the table, known only at run time.
    std::string message;  // after "velmo-cli: "
    // File names in sorted order; an empty list means that no seal was made.
    std::vector<std::string> made;
  } cases[] = {
      {"header only",
       "file,Edit1\n",
       {},
       2,
       "%t: в таблице только заголовок, нет ни одной строки с данными\n",
       {}},
      {"header in another case",
       "file,edit1\na,x\n",
       {},
       2,
       "%t: строка 1, столбец 2: поля «edit1» нет; может быть, Edit1?\n",
       {}},
      {"header with a space",
       "file;Edit 5\na;x\n",
       {},
       2,
       "%t: строка 1, столбец 2: поля «Edit 5» нет; может быть, Edit5?\n",
       {}},
      {"no column sets a field",
       "file,Название\na,x\n",
       {},
       2,
       "%t: ни один столбец не задаёт поле макета и не входит в --set: все печати вышли бы "
       "одинаковыми (столбцы называют полями, например Edit1)\n",
       {}},
      {"cells counted with the separator",
       "file;Edit1\na;x;y\n",
       {},
       2,
       "%t: строка 2: 3 ячейки, а в заголовке 2 столбца (разделитель — точка с запятой; другой "
       "можно указать: --separator)\n",
       {}},
      {"line break in a cell",
       "file,Edit1\na,\"two\nlines\"\nb,one\n",
       {},
       2,
       "%t, строка 2, столбец 2 (Edit1): в ячейке перенос строки, а на печати его не показать "
       "(уберите его из ячейки)\n",
       {"b.png"}},
      {"tab in a composed cell",
       "file,Edit1,inn\na,x,\"1\t2\"\nb,y,3\n",
       {"--set", "Edit2=ИНН {inn}"},
       2,
       "%t, строка 2, столбец 3 (inn): в ячейке табуляция, а на печати его не показать (уберите "
       "его из ячейки)\n",
       {"b.png"}},
      {"composed value out of range",
       "file,star\na,3\nb,30\n",
       {"--set", "starIndex={star}"},
       2,
       "%t, строка 3: --set starIndex: поле starIndex: 30 вне пределов 1..17\n",
       {"a.png"}},
      {"outline without vertices",
       "file,shapeKind\na,5\nb,2\n",
       {},
       2,
       "%t, строка 3: Контур вида shapeKind 2 строится по вершинам, а в макете нет ни одной.\n",
       {"a.png"}},
      {"unused column named",
       "file,Edit1,заметка,цена\na,x,1,2\n",
       {},
       0,
       "предупреждение: %t: не используются столбцы «заметка», «цена» (это не поля макета, и их "
       "нет ни в образце имени, ни в --set)\n",
       {"a.png"}},
      {"composed value from a missing column",
       "file,Edit1\na,x\n",
       {"--set", "Edit2=ИНН {inn}"},
       1,
       "в таблице %t нет столбца «inn», названного в --set Edit2\n",
       {}},
      {"composed value with an open brace",
       "file,Edit1\na,x\n",
       {"--set", "Edit2=ИНН {inn"},
       1,
       "--set Edit2: в значении «ИНН {inn» скобки {} не парные или пустые (скобка пишется как {{ "
       "или }})\n",
       {}},
      {"composed value for a near miss",
       "file,inn\na,x\n",
       {"--set", "edit2=ИНН {inn}"},
       1,
       "--set edit2: неизвестное поле edit2 (может быть, Edit2?)\n",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.file("out"));
    writeBytes(table, c.table);
    std::vector<std::string> args{"merge", templ, table, "-o", folder.file("out/{file}.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun result = run(args);
    EXPECT_EQ(result.status, c.status);
    std::string message = "velmo-cli: " + c.message;
    // Some messages, such as those about braces, do not name the table, so finding no %t is
    // normal. Only the first one is replaced, so a message with two would need a loop here.
    if (const std::size_t place = message.find("%t"); place != std::string::npos) {
      message.replace(place, 2, table);
    }
    // Only the beginning is compared, so a case does not pin down what merge writes after its
    // first message.
    EXPECT_TRUE(result.err.starts_with(message)) << result.err;
    std::vector<std::string> made;
    // A table refused as a whole may leave no output folder, and directory_iterator throws on a
    // missing one; the list then stays empty, as such cases expect.
    if (std::filesystem::exists(folder.file("out"))) {
      for (const auto& entry : std::filesystem::directory_iterator(folder.file("out"))) {
        made.push_back(entry.path().filename().string());
      }
    }
    // The order in which a folder is listed is unspecified.
    std::sort(made.begin(), made.end());
    // A refused row neither stops nor undoes the others. With star 3 and then 30, where 1..17 is
    // allowed, a.png stays and only b is missing; with a line break in row a, b.png is still made.
    EXPECT_EQ(made, c.made);
  }
}

// Protects the folder a table's seals go to: a link there at a seal's name is replaced by the
// seal, and the file it led to is left as it was.
TEST_F(CliTablesTest, LinksAtOutputNamesAreReplacedNotWrittenThrough) {
  const std::string templ = designFile(defaultDesign(), "template.v61");
  const std::string table = folder.file("table.csv");
  writeBytes(table, "file,Edit1\na,x\n");
  // The link is made before merge runs, and create_symlink does not create the folder it goes
  // into.
  std::filesystem::create_directories(folder.file("out"));
  // The target has known content, so a write through the link would show.
  writeBytes(folder.file("someone-else.txt"), "kept");
  std::filesystem::create_symlink(folder.file("someone-else.txt"), folder.file("out/a.png"));
  const CliRun result = run({"merge", templ, table, "-o", folder.file("out/{file}.png")});
  EXPECT_EQ(result.status, 0) << result.err;
  // is_symlink looks at the name itself without following it. This check is needed beside the last
  // one, since reading out/a.png through a surviving link would give the right bytes as well.
  EXPECT_FALSE(std::filesystem::is_symlink(folder.file("out/a.png")));
  EXPECT_EQ(readBytes(folder.file("someone-else.txt")), "kept");
  EXPECT_EQ(readBytes(folder.file("out/a.png")),
            singleRender({templ, "--set", "Edit1=x"}, "single.png"));
}

}  // namespace
}  // namespace velmo
