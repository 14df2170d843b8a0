// Whatever a report's data makes of a link, no document holds one that runs code when followed.
#include "tests/shared/classes/norvex/every_writer/every_writer.h"
#include "tests/support/office_tools.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/reports/browser_links.h"
#include "tests/support/reports/fake_preview.h"

namespace norvex::test {
namespace {

using testing::Contains;
using testing::Not;
using testing::Truly;

const char* const kHostileLinks[] = {
    // Link expressions that would run code once a writer or a browser had undone their disguise.
    "'java' + CHR(127) + 'script:alert(1)'",  // DEL
    "'java' + CHR(129) + 'script:alert(1)'",  // a C1 control
    "'java' + CHR(9) + 'scr' + CHR(13) + CHR(10) + 'ipt:alert(1)'",
    "CHR(1) + ' JavaScript:alert(1)'",
    "'VBSCRIPT:MsgBox(1)'",
    "'data:text/html,<script>alert(1)</script>'",
    // Harmless as they stand, and they must stay so when a browser decodes what the writer made of them.
    "'javascript&#58;alert(1)'",
    "'&#106;avascript:alert(1)'",
    "'javascript&colon;alert(1)'",
};
const std::string kPlainLink = "https://a.example/x?y=1&z=2#top";

// Between each `start` and the next `end`.
std::vector<std::string> Between(const std::string& text, const std::string& start, const std::string& end) {
  std::vector<std::string> parts;
  for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
    at += start.size();
    parts.push_back(text.substr(at, text.find(end, at) - at));
  }
  return parts;
}

// Every address that the file links to, as the program that opens it reads it.
std::vector<std::string> WrittenLinks(const std::string& path, int fileType) {
  std::vector<std::string> links;
  if (fileType == cnPDF) {
    for (const PdfLink& link : PdfLinks(path)) links.push_back(link.address);
  } else if (fileType == cnHTML) {
    links = AttributeValues(ReadFile(path), "HREF");
  } else if (fileType == cnRTF) {
    links = Between(ReadFile(path), "HYPERLINK \"", "\"");
    for (std::string& link : Between(ReadFile(path), "\\hlsrc ", "}")) links.push_back(std::move(link));
  } else if (fileType == cnWORD || fileType == cnEXCEL) {
    for (const std::string& member : ZipMembers(path)) {
      if (!member.ends_with(".rels")) continue;
      for (const std::string& element : Between(ZipMember(path, member), "<Relationship ", ">")) {
        if (element.find(R"(TargetMode="External")") == std::string::npos) continue;
        for (std::string& target : AttributeValues(element, "Target")) links.push_back(std::move(target));
      }
    }
  }
  return links;
}

class Links : public EveryWriter {
 protected:
  Links() {
    std::vector<Record> objects = {Label("plain").Comment("HyperLink='" + kPlainLink + "'")};
    for (const char* link : kHostileLinks) {
      objects.push_back(
          Label("x").At(0, 15.0 * std::ssize(objects)).Comment(std::string("HyperLink=") + link));
    }
    report.Numbered(1).Detail(150, objects);
  }
};

TEST_P(Links, NoneRunsCodeAndAPlainOneStaysAsItIs) {
  const Format& format = GetParam();
  const std::string path = report.Write();
  FakePreview preview(library.GetHost(), path);
  for (const bool fromPreview : {false, true}) {
    SCOPED_TRACE(fromPreview ? "from the preview" : "from the report");
    auto writer = NewWriter(format);
    writer->cExportFileName = "links";
    writer->cSaveFolder = report.Folder().Path();
    ASSERT_EQ(fromPreview ? writer->SavePreview(preview, {}) : writer->Save(path), cnOK);
    const auto links = WrittenLinks(writer->OutputPath(), format.fileType);
    EXPECT_THAT(links, Contains(kPlainLink));
    EXPECT_THAT(links, Not(Contains(Truly(RunsCodeInABrowser))));
  }
}

// The XML data file holds no links.
std::vector<Format> FormatsWithLinks() {
  std::vector<Format> formats(std::begin(kEveryFormat), std::end(kEveryFormat));
  std::erase_if(formats, [](const Format& format) { return format.fileType == cnXML; });
  return formats;
}

INSTANTIATE_TEST_SUITE_P(Formats, Links, testing::ValuesIn(FormatsWithLinks()), FormatName);

}  // namespace
}  // namespace norvex::test
