// Writes the first corpus of every fuzz target: small valid inputs of each kind, made here so that no
// user's file is needed. Usage: make_seeds FOLDER, which receives one folder for each target.
#include <cstdio>
// After <cstdio>, which it needs.
#include <jpeglib.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <fmt/core.h>

#include "fuzz/fuzz_files.h"
#include "platform/pictures/picture_file.h"
#include "platform/table/bytes.h"
#include "tests/support/reports/report_builder.h"
#include "tests/support/table_builder.h"

namespace norvex::fuzz {
namespace {

namespace fs = std::filesystem;
using test::Rows;

// Writes each input to a numbered file in the folder of its target. One counter serves all
// targets, so the numbers run on: the table and memo inputs take seed-001 to seed-005 and the
// index folder starts at seed-006. An input added in the middle renames those after it.
class Corpus {
 public:
  explicit Corpus(fs::path folder) : folder_(std::move(folder)) {}

  void Add(const std::string& target, const std::string& input) {
    fs::create_directories(folder_ / target);
    WriteFile((folder_ / target / fmt::format("seed-{:03}", ++count_)).string(), input);
  }

  // Writes files into a new folder and adds what `names` of them hold as one input.
  void AddFiles(const std::string& target, const std::vector<std::string>& names,
                const std::function<void(const TemporaryFolder&)>& write) {
    const TemporaryFolder folder;
    write(folder);
    std::vector<std::string> contents;
    for (const std::string& name : names) {
      // A file that was not made still takes its place as an empty string. Left out, it would
      // shift the later files to the wrong names, since PackFiles stores lengths and bytes but no
      // names.
      contents.push_back(fs::exists(folder / name) ? ReadFile(folder / name) : std::string());
    }
    Add(target, PackFiles(contents));
  }

 private:
  fs::path folder_;
  int count_ = 0;
};

void AddTables(Corpus& corpus) {
  const char* tableColumns[] = {"ID:I NAME:C10 BORN:D STAMP:T PAID:Y RATE:F10.3 DONE:L",
                                "ID:N5 NAME:V10 RAW:Q6 WIDE:W8 SIZE:B? DONE:L?"};
  for (const char* columns : tableColumns) {
    corpus.AddFiles("table", {"fuzz.dbf"}, [&](const TemporaryFolder& folder) {
      test::WriteTable(folder / "fuzz.dbf", columns, {{1, "Ash"}, {2, "Elm"}, {-3, "Oak"}});
    });
  }
  const Rows people = {{1, "Ash", "a short note", Number{12.5, 2}},
                       {2, "Elm", std::string(300, 'x'), Number{-3, 2}},
                       {3, "Oak", "", Number{0, 2}}};
  corpus.AddFiles("memo", {"fuzz.dbf", "fuzz.fpt"}, [&](const TemporaryFolder& folder) {
    test::WriteTable(folder / "fuzz.dbf", "ID:I NAME:C10 NOTES:M PAID:N8.2", people);
  });
  corpus.AddFiles("memo", {"fuzz.dbf", "fuzz.fpt"}, [&](const TemporaryFolder& folder) {
    test::WriteTable(folder / "fuzz.dbf", "ID:I NAME:C10 NOTES:M? PAID:Y", people);
  });
  corpus.AddFiles("memo", {"fuzz.dbf", "fuzz.fpt"}, [&](const TemporaryFolder& folder) {
    const Binary picture{EncodePng({1, 1, {1, 2, 3, 255}})};
    test::WriteTable(folder / "fuzz.dbf", "ID:I PICTURE:G", {{1, picture}, {2, Binary{"raw"}}});
  });
}

void AddIndexes(Corpus& corpus) {
  // Index keys compare as plain bytes, so the sign bit is flipped and the highest byte comes
  // first: 1 becomes 80 00 00 01, and -1 would become 7F FF FF FF, which sorts before it.
  const auto key = [](int id) { return BigEndianBytes(static_cast<uint32_t>(id) ^ 0x80000000u, 4); };
  corpus.AddFiles("index", {"fuzz.dbf", "fuzz.cdx"}, [&](const TemporaryFolder& folder) {
    test::WriteTable(folder / "fuzz.dbf", "ID:I NAME:C4", {{3, "c"}, {1, "a"}, {2, "b"}, {4, "b"}});
    // The entries are set by hand as key and record number, in ascending key order even for the
    // descending tag, and must follow the rows above: name "a" is in record 2, id 3 in record 1.
    // UNIQ leaves out record 4, whose "b" is there already for record 3.
    test::WriteIndex(
        folder / "fuzz.dbf",
        {{.name = "NAME", .expression = "name", .entries = {{"a", 2}, {"b", 3}, {"b", 4}, {"c", 1}}},
         {.name = "ID",
          .expression = "id",
          .entries = {{key(1), 2}, {key(2), 3}, {key(3), 1}, {key(4), 4}},
          .condition = "id > 0",
          .filler = '\0',
          .descending = true},
         {.name = "UNIQ", .expression = "name", .entries = {{"a", 2}, {"b", 3}, {"c", 1}}, .unique = true}});
  });
}

void AddDatabases(Corpus& corpus) {
  corpus.AddFiles("database", {"fuzz.dbc", "fuzz.dct", "fuzz.dbf"}, [&](const TemporaryFolder& folder) {
    test::WriteTable(folder / "fuzz.dbf", "ID:I NAME:C10", {{1, "Ash"}, {2, "Elm"}});
    test::WriteDatabase(folder / "fuzz.dbc", {{"fuzz", "fuzz.dbf", {"identifier", "full_name"}}},
                        {{"v", "SELECT * FROM fuzz WHERE id > 1"}, {"far", "SELECT 1", true}});
  });
}

void AddCode(Corpus& corpus) {
  // The people cursor and its columns come from the language target, which creates them before it
  // runs the input. Seeds that use them must change along with it.
  const char* expressions[] = {
      "TRANSFORM(1234.5, '@$ 99,999.99')",
      "SUBSTR('Report' + SPACE(3), 2, 4) == 'epor'",
      "IIF(people.paid > 0, DTOC({^2024-02-29}), NVL(people.notes, 'none'))",
      "CTOT('2025-01-02T10:30') - 60 > DATETIME()",
      "PADL(ALLTRIM(STR(RECNO(), 5)), 8, '*') + CHR(65) + LEFTC('abc', 2)",
      "VAL('1e5') * $12.34 / 3 % 7 ^ 2",
      "EVALUATE('1 + ' + '2') + LEN(REPLICATE('ab', 3))",
      "SEEK(1, 'people') OR EOF() AND NOT BOF() .OR. !DELETED()",
      "CAST(12 AS C(4)) + TTOC(DATETIME(2025, 1, 1, 0, 0, 0), 1)",
      "m.x + people->name + ICASE(1 = 2, 'a', 1 = 1, 'b', 'c')",
  };
  // A first byte of 0 is even, which the target takes as an expression. It is built by count
  // because a plain "\0" literal would convert to an empty string.
  for (const char* expression : expressions) corpus.Add("language", std::string(1, '\0') + expression);
  // The loop over i takes 1, 3, 5, 7 and 9 and meets LOOP at 3 and 9. The procedure deep has no
  // last call, so it is up to the run time to stop it.
  const char* programs[] = {
      "LOCAL a, b AS Integer\na = 1\nb = 2\nDO CASE\nCASE a > b\n  ? a\nOTHERWISE\n  STORE a + b TO "
      "c\nENDCASE\n",
      "FOR i = 1 TO 10 STEP 2\n  IF i % 3 = 0\n    LOOP\n  ENDIF\nENDFOR\nDO WHILE .F.\nENDDO\n",
      "DIMENSION arr(3, 2)\narr(1, 1) = 'x'\nx = 'arr(1, 1)'\ny = &x\nRELEASE arr\n",
      "SELECT people\nINDEX ON name TAG name\nSET ORDER TO name DESCENDING\nSCAN FOR id > 0\n  n = "
      "RECNO()\nENDSCAN\n",
      "CALCULATE SUM(paid) TO total\nCOUNT TO howMany FOR !EMPTY(name)\nSET FILTER TO paid > 0\nGO "
      "BOTTOM\nSKIP -1\n",
      ("DEFINE CLASS Thing AS Custom\n  size = 3\n  PROCEDURE Grow(n)\n    THIS.size = THIS.size + n\n    "
       "RETURN THIS.size\n  ENDPROC\nENDDEFINE\no = CREATEOBJECT('Thing')\nWITH o\n  .Grow(2)\nENDWITH\n"),
      "FUNCTION twice(x)\nRETURN x * 2\nENDFUNC\n",
      "TEXT TO t NOSHOW TEXTMERGE\nsum <<1 + 1>>\nENDTEXT\nSET DATE TO BRITISH\nSET CENTURY ON\nSET MARK TO "
      "'-'\n",
      "PROCEDURE deep(n)\nRETURN deep(n + 1)\nENDPROC\n? deep(1)\n",
      "x = 1 && a comment\n* another\ny = x + ;\n  2\nSET TALK OFF\nWAIT WINDOW 'no'\n",
  };
  for (const char* program : programs) corpus.Add("language", std::string(1, '\1') + program);
}

void AddQueries(Corpus& corpus) {
  // These run against the orders and clients cursors that the query target fills. In the second
  // query Ash has 10.25 + 99 = 109.25 and passes HAVING, while the other client has -4 and is
  // dropped.
  const char* queries[] = {
      "SELECT * FROM orders WHERE amount > 0 ORDER BY placed DESC INTO CURSOR big",
      "SELECT c.name, SUM(o.amount) AS total, COUNT(*) FROM clients c JOIN orders o ON o.client = c.id "
      "GROUP BY 1 HAVING total > 0",
      "SELECT DISTINCT TOP 2 client FROM orders UNION ALL SELECT id FROM clients ORDER BY 1",
      "SELECT * FROM clients WHERE name LIKE 'A%' OR name IS NULL OR id IN (SELECT client FROM orders)",
      "SELECT o.*, (SELECT MAX(amount) FROM orders) AS top FROM orders o LEFT OUTER JOIN clients ON "
      "clients.id = o.client WHERE o.id BETWEEN 1 AND 2 AND EXISTS (SELECT * FROM clients)",
      "CREATE CURSOR more (id I, name C(8) NULL, price N(8, 2), stamp T, flag L)",
      "INSERT INTO clients (id, name) SELECT id + 10, 'copy' FROM clients",
      "INSERT INTO orders VALUES (9, 2, 1.5, DATETIME(), 'x')",
  };
  for (const char* query : queries) corpus.Add("query", query);
}

// Builds an uncompressed bitmap: a file header of 14 bytes and an info header of 40, together the
// 54 in the sums, then palette and pixels. For 5 by 3 at 8 bits the pixels start at 54 + 1024 =
// 1078 and the file has 1078 + 24 = 1102 bytes.
std::string Bmp(int width, int height, int bits) {
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits need 9 bytes and take 12, 9
  // pixels of 1 bit need 2 and take 4.
  const int rowSize = (width * bits + 31) / 32 * 4;
  // Four bytes for each of the 2^bits colours: 8 for 1 bit, 1024 for 8 bits. Deeper pixels carry
  // their colour themselves.
  const int palette = bits <= 8 ? 4 << bits : 0;
  const std::string pixels(static_cast<size_t>(rowSize) * height, '\x5A');
  std::string header = "BM" + LittleEndianBytes(54 + palette + pixels.size(), 4) + std::string(4, '\0') +
                       LittleEndianBytes(54 + palette, 4) + LittleEndianBytes(40, 4) +
                       LittleEndianBytes(width, 4) + LittleEndianBytes(height, 4) + LittleEndianBytes(1, 2) +
                       LittleEndianBytes(bits, 2) + std::string(24, '\0');
  return header + std::string(palette, '\x33') + pixels;
}

std::string Jpeg(int components) {
  jpeg_compress_struct compress{};
  jpeg_error_mgr errors{};
  // The library's standard handler ends the process on an error, so a failed encoding never
  // returns half a picture. It has to be in place before jpeg_create_compress, which may already
  // report through it.
  compress.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compress);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates one and enlarges it as needed. Both bytes and size
  // are final only after jpeg_finish_compress, and jpeg_destroy_compress leaves the memory for the
  // caller to free.
  jpeg_mem_dest(&compress, &bytes, &size);
  compress.image_width = 3;
  compress.image_height = 2;
  compress.input_components = components;
  compress.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  // Chooses the colour space of the file from in_color_space, which must therefore be set first.
  jpeg_set_defaults(&compress);
  jpeg_start_compress(&compress, TRUE);
  // One row of three pixels, to match image_width, serves for both lines. Writing it advances
  // next_scanline, which ends the loop.
  std::vector<JSAMPLE> row(static_cast<size_t>(3 * components), 100);
  while (compress.next_scanline < compress.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&compress, rows, 1);
  }
  jpeg_finish_compress(&compress);
  jpeg_destroy_compress(&compress);
  std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  std::free(bytes);
  return jpeg;
}

void AddPictures(Corpus& corpus) {
  // The length is given because the bytes contain zeros, and a string made from the plain literal
  // would end at the first of them.
  const std::string gif(
      "GIF89a\x02\x00\x02\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
      ",\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x84\x51\x00;",
      44);
  const std::string png = EncodePng({2, 2, std::vector<uint8_t>(16, 200)});
  for (const std::string& picture :
       {Bmp(3, 2, 24), Bmp(5, 3, 8), Bmp(9, 2, 1), Bmp(2, 2, 32), png, gif, Jpeg(1), Jpeg(3), Jpeg(4)}) {
    corpus.Add("picture", picture);
  }
  // The target decodes its input both as it stands and after UnwrapPicture; the eight bytes before
  // this PNG are for the second way.
  corpus.Add("picture", std::string("PBrush\0\0", 8) + png);
}

void AddReports(Corpus& corpus) {
  using namespace norvex::test;
  const std::vector<std::string> files = {"report.frx", "report.frt", "data.dbf", "data.fpt", "data.cdx"};
  const auto key = [](int id) { return BigEndianBytes(static_cast<uint32_t>(id) ^ 0x80000000u, 4); };
  // Turns one report into six inputs, equal but for a first byte of 0 to 5. The report must be
  // written before its files are read back, and a file that it lacks goes in empty, so that
  // data.cdx stays fifth.
  const auto add = [&](ReportBuilder& report, const std::vector<test::IndexTag>& tags = {}) {
    const std::string path = report.Write();
    if (!tags.empty()) test::WriteIndex(report.Folder() / "data.dbf", tags);
    const TemporaryFolder& folder = report.Folder();
    std::vector<std::string> contents;
    for (const std::string& name : files) {
      contents.push_back(fs::exists(folder / name) ? ReadFile(folder / name) : std::string());
    }
    // The first byte chooses the writer.
    for (char writer = 0; writer < 6; ++writer) corpus.Add("conversion", writer + PackFiles(contents));
  };
  ReportBuilder plain;
  plain.Rows("ID:I NAME:C10 NOTES:M", {{1, "Ash", Words(40)}, {2, "Elm", "short"}, {3, "Oak", ""}})
      .Title(30, {Label("Title"), Field("DATE()").At(300, 0)})
      .PageHeader(20, {Field("'Page ' + TRANSFORM(_PAGENO) + ' of ' + TRANSFORM(_PAGETOTAL)")})
      .Detail(15, {Field("name"), Field("notes").At(100, 0).Stretch(), Box(400, 15).Float()})
      .PageFooter(20, {HorizontalLine(500)})
      .Summary(20, {Field("id").Total(cnTOTAL_SUM).Numeric("999")});
  add(plain);
  ReportBuilder grouped;
  // Ids 1 to 30 fall into four groups by INT(id / 10): 1 to 9, 10 to 19, 20 to 29, and 30 alone.
  grouped.Numbered(30)
      .Variable("running", "id", "0", cnTOTAL_SUM)
      .Group("INT(id / 10)", {Field("'Group ' + TRANSFORM(INT(id / 10))")}, {Field("running").Numeric()})
      .Columns(2, 200)
      .Detail(12, {Field("id").Numeric("@Z 9,999"), Label("x").At(60, 0).When("id % 2 = 0")});
  add(grouped);
  ReportBuilder coded;
  // The file none.png is not among those packed, so this seed names a picture that it does not
  // bring.
  coded.Numbered(3)
      .Environment("ENVIRON", true)
      .Member("cursor", "Alias = \"more\"\r\nCursorSource = data.dbf\r\n")
      .Detail(12, {Field("id").Comment("*:NOREPEAT"), Image("", 20, 20).Set("NAME", "'none.png'")});
  add(coded);
  ReportBuilder related;
  // Both aliases stand for data.dbf, so the table is related to itself by name. The two records
  // named b each match both, which makes 1 + 1 + 2 + 2 = 6 pairs. ChildOrder needs the NAME tag
  // that is passed to add below.
  related.Rows("ID:I NAME:C4", {{3, "c"}, {1, "a"}, {2, "b"}, {4, "b"}})
      .Member("cursor", "Alias = \"more\"\r\nCursorSource = data.dbf\r\nOrder = \"name\"\r\n")
      .Member("relation",
              "ParentAlias = \"data\"\r\nChildAlias = \"more\"\r\nRelationalExpr = \"name\"\r\n"
              "ChildOrder = \"name\"\r\nOneToMany = .T.\r\n")
      .Detail(12, {Field("data.name"), Field("more.id").At(100, 0)});
  add(related, {{.name = "NAME", .expression = "name", .entries = {{"a", 2}, {"b", 3}, {"b", 4}, {"c", 1}}}});
  // Its expressions move the pointer of the table that it runs over back to the first record, and past the
  // last: the loop must still print every record once and come to an end.
  ReportBuilder moving;
  // The IIF in the group expression adds an empty text either way, so the groups remain ids 1 to 3
  // and 4 to 6; it matters only for its LOOKUP. No id is 99, so that seek finds nothing. The seeks
  // need the ID tag given to add below.
  moving.Numbered(6)
      .Variable("found", "SEEK(1, 'data', 'ID')", ".F.")
      .Group("STR(INT(id / 4)) + IIF(LOOKUP(data.id, 1, data.id) = 1, '', '')", {Field("id")},
             {Field("IIF(SEEK(99, 'data', 'ID'), 'x', TRANSFORM(id))")})
      .Detail(300,
              {Field("IIF(SEEK(1, 'data', 'ID'), TRANSFORM(id), '')"),
               Field("id").When("!SEEK(99, 'data', 'ID')")},
              {{"TAG", "LOOKUP(data.id, 2, data.id)"}})
      .PageFooter(15, {Field("TRANSFORM(LOOKUP(data.id, 1, data.id)) + TRANSFORM(id)")});
  add(moving, {{.name = "ID",
                .expression = "id",
                .entries = {{key(1), 1}, {key(2), 2}, {key(3), 3}, {key(4), 4}, {key(5), 5}, {key(6), 6}}}});
  ReportBuilder pictured;
  pictured
      .Rows("ID:I PHOTO:G",
            {{1, Binary{EncodePng({2, 1, std::vector<uint8_t>(8, 90)})}}, {2, Binary{Bmp(3, 2, 24)}}})
      .Detail(40, {Image("", 30, 30).Set("OFFSET", 1).Set("NAME", "data.photo"), Field("id").At(40, 0)});
  add(pictured);
  // Links in disguise, from the data and from the report itself.
  ReportBuilder linked;
  // The script links are spelt so that a plain comparison misses them: a control character inside
  // the word, a space before it, or &#106;, which is j once markup is decoded. The https address
  // is the ordinary case beside them.
  linked
      .Rows("ID:I LINK:C40",
            {{1, "java\x7Fscript:alert(1)"}, {2, " JavaScript:x"}, {3, "https://a.example/?a&b"}})
      .Detail(15, {Field("id").Comment("HyperLink=link"),
                   Label("x").At(60, 0).Comment("HyperLink='java' + CHR(129) + 'script:x'"),
                   Box(30, 10).At(100, 0).Comment("HyperLink=CHR(9) + 'vb' + CHR(10) + 'script:x'"),
                   Image("", 9, 9)
                       .At(140, 0)
                       .Set("OFFSET", 2)
                       .Set("NAME", "'a.png'")
                       .Comment("HyperLink='&#106;avascript:x'")});
  add(linked);
  // Valid, but at the edges: objects far off the page, absurd fonts and columns, and a header that may be
  // taller than the page.
  for (const double headerHeight : {20, 2000}) {
    // Made anew in each round, so that the second report takes nothing over from the first. The
    // 5000 letters w offer no space to break a line at, and grouping by notes gives each of the
    // two rows a group of its own.
    ReportBuilder extreme;
    extreme.Rows("ID:I NOTES:M", {{1, Words(3000)}, {2, std::string(5000, 'w')}})
        .Columns(400, 1, true)
        .PageHeader(headerHeight, {Field("'Page ' + TRANSFORM(_PAGENO)").Font("Arial", 999)})
        .Detail(0, {Field("notes").Stretch().Size(1, 1).Font("Courier New", 1),
                    Field("notes").Stretch().Size(100000, 100000).At(-5000, 3000),
                    Box(0, 0).Float().Set("PENSIZE", 6), VerticalLine(50000).Stretch()})
        .Group("notes", {Field("notes").Stretch().Size(300, 12)}, {},
               {{"PAGEBREAK", true}, {"NOREPEAT", false}});
    add(extreme);
  }
}

}  // namespace
}  // namespace norvex::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // The order of the calls below fixes the seed numbers; a new kind added last leaves the earlier
  // names as they are.
  norvex::fuzz::Corpus corpus{std::filesystem::path(argv[1])};
  norvex::fuzz::AddTables(corpus);
  norvex::fuzz::AddIndexes(corpus);
  norvex::fuzz::AddDatabases(corpus);
  norvex::fuzz::AddCode(corpus);
  norvex::fuzz::AddQueries(corpus);
  norvex::fuzz::AddPictures(corpus);
  norvex::fuzz::AddReports(corpus);
  return 0;
}
