/*
 * Turns pages, links, outlines, fonts and pictures into PDF objects and hands them to a
 * FileWriter, which gives out their numbers. Pages, links and outlines are formatted as text here;
 * fonts and pictures are qpdf objects, which NumberOf and Unparse translate to the file's own
 * numbers, queueing each at its first mention. A page goes from StartPage through AddLink and
 * UseImage to FinishPage, which writes it and clears what belonged to it. Save comes last and
 * writes what refers to everything else.
 */
#include "platform/pdf/document.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "platform/pdf/numbers.h"
#include "platform/text/error.h"

namespace norvex::pdf {
namespace {

// The smallest page that readers accept.
constexpr double kSmallestSide = 3;

// A link's address must be ASCII.
std::string PercentEncoded(std::string_view link) {
  // A percent sign passes unchanged, so a link that is already encoded is not encoded twice. A
  // space becomes %20, and the UTF-8 bytes of é become %C3%A9.
  std::string encoded;
  for (const char character : link) {
    const auto byte = static_cast<unsigned char>(character);
    encoded += byte > ' ' && byte < 0x7F ? std::string(1, character) : fmt::format("%{:02X}", byte);
  }
  return encoded;
}

void AppendReference(std::string& text, int number) {
  fmt::format_to(std::back_inserter(text), "{} 0 R", number);
}

void AppendReferences(std::string& text, const std::vector<int>& numbers) {
  text += "[ ";
  for (const int number : numbers) {
    AppendReference(text, number);
    text += ' ';
  }
  text += ']';
}

// Reserve() counts from 1, so 0 can stand for an absent object, whose entry is left out.
void AppendEntry(std::string& text, std::string_view key, int number) {
  if (number == 0) return;
  text.append(key) += ' ';
  AppendReference(text, number);
  text += ' ';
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

// Members are initialized in the order of their declaration, so file_ is ready to give the numbers
// 1 to 4. The fonts then get 5 and the first page 6.
Document::Document(std::string_view path)
    : file_(path),
      catalog_(file_.Reserve()),
      info_(file_.Reserve()),
      pageTree_(file_.Reserve()),
      textResources_(file_.Reserve()) {
  objects_.emptyPDF();
  // Written last, since the fonts depend on all the text.
  fonts_ = Indirect(Object::newDictionary());
  // Entered by hand, because NumberOf would also queue the dictionary, and the first picture added
  // would then write it before the fonts are in.
  numbers_.emplace(fonts_.getObjGen(), file_.Reserve());
  std::string resources = "<< /Font ";
  AppendReference(resources, NumberOf(fonts_));
  file_.Write(textResources_, {resources, " >>"});
  outlines_.emplace_back();
  SetPageSize(612, 792);
  StartPage();
}

void Document::SetPageSize(double width, double height) {
  pageHeight_ = std::max(kSmallestSide, height);
  mediaBox_ = Numbers({0, 0, std::max(kSmallestSide, width), pageHeight_}).unparse();
}

// The number is reserved now so that outlines can point to the page before it is written.
// FinishPage writes the last page only, so one must be finished before the next starts.
void Document::StartPage() {
  pages_.push_back(file_.Reserve());
}

// A report may have a link in every row: each goes into the file at once.
void Document::AddLink(const Rect& area, std::string_view link) {
  // Lower left and upper right corner, with y growing upwards: left 72, top 700, width 100 and
  // height 12 give [ 72 688 172 700 ].
  Object corners = Numbers({area.left, area.top - area.height, area.left + area.width, area.top});
  links_.push_back(file_.Reserve());
  file_.Write(links_.back(),
              {fmt::format("<< /Subtype /Link /Rect {} /Border [0 0 0] /A << /S /URI /URI {} >> >>",
                           corners.unparse(), Object::newString(PercentEncoded(link)).unparse())});
}

void Document::UseImage(int image) {
  if (image < 1 || std::cmp_greater(image, images_.size())) throw Error("the PDF has no picture {}", image);
  pageImages_.try_emplace(fmt::format("/I{}", image), images_[image - 1].number);
}

void Document::FinishPage(std::string_view content) {
  const int contents = file_.Reserve();
  WriteContent(contents, content);
  std::string page = "<< ";
  if (!links_.empty()) {
    page += "/Annots ";
    AppendReferences(page, links_);
    page += ' ';
  }
  AppendEntry(page, "/Contents", contents);
  page.append("/MediaBox ").append(mediaBox_);
  page += ' ';
  AppendEntry(page, "/Parent", pageTree_);
  // Pages without pictures share one resource object; the others carry a dictionary with the same
  // fonts and their own pictures.
  if (pageImages_.empty()) {
    AppendEntry(page, "/Resources", textResources_);
  } else {
    page += "/Resources << /Font ";
    AppendReference(page, NumberOf(fonts_));
    page += " /XObject << ";
    for (const auto& [name, image] : pageImages_) AppendEntry(page, name, image);
    page += ">> >> ";
  }
  file_.Write(pages_.back(), {page, "/Type /Page >>"});
  pageImages_.clear();
  links_.clear();
}

void Document::WriteContent(int number, std::string_view content) {
  if (!compressesPages_) {
    file_.Write(number, {fmt::format("<< /Length {} >>\nstream\n", content.size()), content, "endstream"});
    return;
  }
  file_.WritePacked(number, std::string(content));
}

Object Document::Stream(std::string_view data) {
  auto buffer = std::make_shared<Buffer>(data.size());
  std::ranges::copy(data, buffer->getBuffer());
  return Object::newStream(&objects_, buffer);
}

// The packer's result lasts only until its next call, but Stream copies it into a buffer of its
// own.
Object Document::CompressedStream(std::string_view data) {
  Object stream = Stream(packer_.Pack(data));
  stream.getDict().replaceKey("/Filter", Name("/FlateDecode"));
  return stream;
}

void Document::AddFont(int number, const Object& font) {
  fonts_.replaceKey(fmt::format("/F{}", number), Indirect(font));
}

// `image` must be a stream made in objects_, with /Width and /Height. These are read before
// WriteUnwritten, which replaces the stream by null once it is written. The answer counts from 1,
// as in /I1.
int Document::AddImage(const Object& image) {
  Object entries = Object(image).getDict();
  images_.push_back({NumberOf(image), entries.getKey("/Width").getIntValueAsInt(),
                     entries.getKey("/Height").getIntValueAsInt()});
  WriteUnwritten();
  return static_cast<int>(images_.size());
}

std::pair<int, int> Document::ImageSize(int image) const {
  if (image < 1 || std::cmp_greater(image, images_.size())) throw Error("the PDF has no picture {}", image);
  return {images_[image - 1].width, images_[image - 1].height};
}

// The children of a parent form a list linked by index, where 0 means none. If entry 2 is the last
// under the root, a new entry 3 becomes the next of 2 and the last of the root, with 2 as its
// previous.
int Document::AddOutline(int parent, std::string_view title, int page, double top) {
  if (parent < 0 || std::cmp_greater_equal(parent, outlines_.size()) || page < 1 || page > PageCount())
    return 0;
  const int entry = static_cast<int>(outlines_.size());
  // The push_back below may move the elements, so `folder` must not be used after it.
  Outline& folder = outlines_[parent];
  const int previous = folder.last;
  if (folder.children++ == 0) folder.first = entry;
  folder.last = entry;
  if (previous != 0) outlines_[previous].next = entry;
  outlines_.push_back({.title = Object::newUnicodeString(std::string(title)).unparse(),
                       .parent = parent,
                       .page = page,
                       .top = top,
                       .previous = previous});
  return entry;
}

// WriteOutlines must come before the catalog, because it reserves the root's number, which the
// catalog needs. The fonts are queued by hand, as the constructor numbered them without queueing
// them.
void Document::Save() {
  unwritten_.push_back(fonts_);
  WriteUnwritten();
  WriteOutlines();
  file_.Write(pageTree_, {PageTree()});
  file_.Write(info_, {"<< /Producer (Norvex) >>"});
  std::string catalog = "<< ";
  if (outlines_.size() > 1) {
    AppendEntry(catalog, "/Outlines", outlines_.front().number);
    catalog += "/PageMode /UseOutlines ";
  }
  AppendEntry(catalog, "/Pages", pageTree_);
  file_.Write(catalog_, {catalog, "/Type /Catalog >>"});
  file_.Finish(catalog_, info_);
}

// An object is queued only when it gets its number, so objects that refer to each other are still
// written once.
int Document::NumberOf(const Object& object) {
  const auto [entry, isNew] = numbers_.try_emplace(object.getObjGen(), 0);
  if (isNew) {
    entry->second = file_.Reserve();
    unwritten_.push_back(object);
  }
  return entry->second;
}

// As qpdf writes it, but with this file's numbers.
void Document::Unparse(const Object& object, std::string& text) {
  if (Object(object).isIndirect()) {
    AppendReference(text, NumberOf(object));
  } else {
    UnparseValue(object, text);
  }
}

// Writes out an array or dictionary itself, even an indirect one, where Unparse would write a
// reference. Null entries of a dictionary are dropped, since PDF treats them as absent; in an
// array they stay, as positions count.
void Document::UnparseValue(const Object& object, std::string& text) {
  Object value = object;
  if (value.isArray()) {
    text += "[ ";
    for (const Object& item : value.aitems()) {
      Unparse(item, text);
      text += ' ';
    }
    text += ']';
  } else if (value.isDictionary()) {
    text += "<< ";
    for (const auto& [key, item] : value.ditems()) {
      if (Object(item).isNull()) continue;
      text.append(Name(key).unparse()) += ' ';
      Unparse(item, text);
      text += ' ';
    }
    text += ">>";
  } else {
    text += value.unparse();
  }
}

// Those that the objects written refer to, too. A stream's data is let go once it is in the file.
void Document::WriteUnwritten() {
  std::string text;
  // Writing an object can queue others, so this runs until none is left.
  while (!unwritten_.empty()) {
    Object object = unwritten_.front();
    unwritten_.pop_front();
    const int number = numbers_.at(object.getObjGen());
    text.clear();
    if (!object.isStream()) {
      UnparseValue(object, text);
      file_.Write(number, {text});
      continue;
    }
    const std::shared_ptr<Buffer> data = object.getRawStreamData();
    Object entries = object.getDict().shallowCopy();
    entries.replaceKey("/Length", Object::newInteger(static_cast<long long>(data->getSize())));
    Unparse(entries, text);
    file_.Write(number, {text,
                         "\nstream\n",
                         {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()},
                         "endstream"});
    objects_.replaceObject(object.getObjGen(), Object::newNull());
  }
}

void Document::WriteOutlines() {
  if (outlines_.size() == 1) return;
  // All numbers come first, because entries refer to later ones.
  for (Outline& outline : outlines_) outline.number = file_.Reserve();
  const auto numberOf = [this](int outline) { return outline == 0 ? 0 : outlines_[outline].number; };
  for (const Outline& outline : outlines_) {
    std::string text = "<< ";
    // With three children the root gets /Count 3 and a folder /Count -3. The root counts only its
    // direct children, as closed folders show none of theirs.
    const bool isRoot = &outline == &outlines_.front();
    // A negative count shows the folder closed.
    if (outline.children > 0)
      fmt::format_to(std::back_inserter(text), "/Count {} ", isRoot ? outline.children : -outline.children);
    if (!isRoot) {
      text += "/Dest [ ";
      AppendReference(text, pages_[outline.page - 1]);
      text += " /XYZ null ";
      AppendThousandths(text, Thousandths(outline.top));
      text += " null ] ";
    }
    AppendEntry(text, "/First", numberOf(outline.first));
    AppendEntry(text, "/Last", numberOf(outline.last));
    AppendEntry(text, "/Next", numberOf(outline.next));
    // Taken directly, since numberOf would turn parent 0, the root, into no entry.
    if (!isRoot) AppendEntry(text, "/Parent", outlines_[outline.parent].number);
    AppendEntry(text, "/Prev", numberOf(outline.previous));
    file_.Write(outline.number, {text, isRoot ? "/Type /Outlines >>" : "/Title " + outline.title + " >>"});
  }
}

std::string Document::PageTree() const {
  std::string text = fmt::format("<< /Count {} /Kids ", PageCount());
  AppendReferences(text, pages_);
  return text + " /Type /Pages >>";
}

}  // namespace norvex::pdf
