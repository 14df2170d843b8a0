#include "platform/pdf/document.h"

#include <libdeflate.h>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>
#include <utility>

#include "platform/files/file.h"
#include "platform/pdf/numbers.h"
#include "platform/text/error.h"

namespace norvex::pdf {
namespace {

// The fastest. A report's pages shrink little more at the next levels.
constexpr int kCompressionLevel = 1;

// The smallest page that readers accept.
constexpr double kSmallestSide = 3;

class FilePipeline final : public Pipeline {
 public:
  explicit FilePipeline(OutputFile& file) : Pipeline("file", nullptr), file_(file) {}
  void write(const unsigned char* data, size_t size) override {
    file_.Write({reinterpret_cast<const char*>(data), size});
  }
  void finish() override {}

 private:
  OutputFile& file_;
};

// A link's address must be ASCII.
std::string PercentEncoded(std::string_view link) {
  std::string encoded;
  for (const char character : link) {
    const auto byte = static_cast<unsigned char>(character);
    encoded += byte > ' ' && byte < 0x7F ? std::string(1, character) : fmt::format("%{:02X}", byte);
  }
  return encoded;
}

}  // namespace

Object Dictionary(const std::map<std::string, Object>& entries) {
  return Object::newDictionary(entries);
}
Object Name(const std::string& name) {
  return Object::newName(name);
}

Object Number(double number) {
  const int64_t thousandths = Thousandths(number);
  if (thousandths % 1000 == 0) return Object::newInteger(thousandths / 1000);
  std::string text;
  AppendThousandths(text, thousandths);
  return Object::newReal(text);
}

Object Numbers(std::initializer_list<double> numbers) {
  Object array = Object::newArray();
  for (const double number : numbers) array.appendItem(Number(number));
  return array;
}

Document::Document()
    : compressor_(libdeflate_alloc_compressor(kCompressionLevel), libdeflate_free_compressor) {
  if (!compressor_) throw std::bad_alloc();
  file_.emptyPDF();
  pageTree_ = file_.getRoot().getKey("/Pages");
  fonts_ = Indirect(Object::newDictionary());
  textResources_ = Indirect(Dictionary({{"/Font", fonts_}}));
  outlines_.push_back({.entry = Indirect(Dictionary({{"/Type", Name("/Outlines")}}))});
  SetPageSize(612, 792);
  StartPage();
}

void Document::SetPageSize(double width, double height) {
  pageHeight_ = std::max(kSmallestSide, height);
  mediaBox_ = Numbers({0, 0, std::max(kSmallestSide, width), pageHeight_});
}

void Document::StartPage() {
  pages_.push_back(Indirect(Dictionary({{"/Type", Name("/Page")}, {"/Parent", pageTree_}})));
}

// A report may have a link in every row. As ready text, which qpdf writes as it stands, one takes a fifth of
// the memory.
void Document::AddLink(const Rect& area, std::string_view link) {
  Object corners = Numbers({area.left, area.top - area.height, area.left + area.width, area.top});
  links_.push_back(Indirect(Object::newOperator(
      fmt::format("<< /Subtype /Link /Rect {} /Border [0 0 0] /A << /S /URI /URI {} >> >>", corners.unparse(),
                  Object::newString(PercentEncoded(link)).unparse()))));
}

void Document::UseImage(int image) {
  if (image < 1 || std::cmp_greater(image, images_.size())) throw Error("the PDF has no picture {}", image);
  pageImages_.try_emplace(fmt::format("/I{}", image), images_[image - 1]);
}

void Document::FinishPage(std::string_view content) {
  Object& page = pages_.back();
  page.replaceKey("/MediaBox", mediaBox_);
  page.replaceKey("/Contents", compressesPages_ ? CompressedStream(content) : Stream(content));
  page.replaceKey("/Resources", pageImages_.empty()
                                    ? textResources_
                                    : Dictionary({{"/Font", fonts_}, {"/XObject", Dictionary(pageImages_)}}));
  if (!links_.empty()) page.replaceKey("/Annots", Object::newArray(links_));
  pageImages_.clear();
  links_.clear();
}

Object Document::Stream(std::string_view data) {
  auto buffer = std::make_shared<Buffer>(data.size());
  std::ranges::copy(data, buffer->getBuffer());
  return Object::newStream(&file_, buffer);
}

Object Document::CompressedStream(std::string_view data) {
  const size_t bound = libdeflate_zlib_compress_bound(compressor_.get(), data.size());
  const auto packed = std::make_unique_for_overwrite<char[]>(bound);
  const size_t size =
      libdeflate_zlib_compress(compressor_.get(), data.data(), data.size(), packed.get(), bound);
  Object stream = Stream({packed.get(), size});
  stream.getDict().replaceKey("/Filter", Name("/FlateDecode"));
  return stream;
}

void Document::AddFont(int number, const Object& font) {
  fonts_.replaceKey(fmt::format("/F{}", number), Indirect(font));
}

int Document::AddImage(const Object& image) {
  images_.push_back(image);
  return static_cast<int>(images_.size());
}

std::pair<int, int> Document::ImageSize(int image) const {
  if (image < 1 || std::cmp_greater(image, images_.size())) throw Error("the PDF has no picture {}", image);
  Object entries = Object(images_[image - 1]).getDict();
  return {entries.getKey("/Width").getIntValueAsInt(), entries.getKey("/Height").getIntValueAsInt()};
}

int Document::AddOutline(int parent, std::string_view title, int page, double top) {
  if (parent < 0 || std::cmp_greater_equal(parent, outlines_.size()) || page < 1 || page > PageCount())
    return 0;
  Outline& folder = outlines_[parent];
  const Object unchanged = Object::newNull();
  Object entry = Indirect(Dictionary({
      {"/Title", Object::newUnicodeString(std::string(title))},
      {"/Parent", folder.entry},
      {"/Dest", Object::newArray({pages_[page - 1], Name("/XYZ"), unchanged, Number(top), unchanged})},
  }));
  if (folder.children++ == 0) {
    folder.entry.replaceKey("/First", entry);
  } else {
    folder.lastChild.replaceKey("/Next", entry);
    entry.replaceKey("/Prev", folder.lastChild);
  }
  folder.lastChild = entry;
  folder.entry.replaceKey("/Last", entry);
  // A negative count shows the folder closed.
  folder.entry.replaceKey("/Count", Object::newInteger(parent == 0 ? folder.children : -folder.children));
  outlines_.push_back({.entry = entry});
  return static_cast<int>(outlines_.size()) - 1;
}

void Document::Save(std::string_view path) {
  pageTree_.replaceKey("/Kids", Object::newArray(pages_));
  pageTree_.replaceKey("/Count", Object::newInteger(PageCount()));
  if (outlines_.size() > 1) {
    file_.getRoot().replaceKey("/Outlines", outlines_.front().entry);
    file_.getRoot().replaceKey("/PageMode", Name("/UseOutlines"));
  }
  file_.getTrailer().replaceKey("/Info", Indirect(Dictionary({{"/Producer", Object::newString("Norvex")}})));

  OutputFile output(path);
  FilePipeline pipeline(output);
  QPDFWriter writer(file_);
  writer.setOutputPipeline(&pipeline);
  writer.setStreamDataMode(qpdf_s_preserve);
  writer.setMinimumPDFVersion("1.6");  // for OpenType font files
  writer.write();
  output.Close();
}

}  // namespace norvex::pdf
