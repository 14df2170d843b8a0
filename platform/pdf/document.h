#pragma once

// Clang cannot compile the JSON header of qpdf 11.3 as C++20. The other headers need only the class's name.
#ifdef __clang__
#define JSON_HH
class JSON;
#endif

#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <qpdf/QPDF.hh>
#include <string_view>
#include <vector>

#include "platform/pdf/file_writer.h"
#include "platform/pdf/geometry.h"

namespace norvex::pdf {

using Object = QPDFObjectHandle;

// Keys and names are written with their slash.
Object Dictionary(const std::map<std::string, Object>& entries);
Object Name(const std::string& name);
Object Number(double number);
Object Numbers(std::initializer_list<double> numbers);

// The objects of one PDF file. Positions are in the page's own coordinates. It starts with one unfinished
// page. A finished page goes into the file at once, and so does a picture; what the end of the file needs,
// the fonts and the outlines, waits for Save().
class Document {
 public:
  // Into the file `path`; without one, into memory until SetFile().
  explicit Document(std::string_view path = {});

  void SetPageSize(double width, double height);
  double PageHeight() const { return pageHeight_; }
  void CompressPages() { compressesPages_ = true; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  void StartPage();
  void AddLink(const Rect& area, std::string_view link);
  void UseImage(int image);  // lets the page refer to /In
  void FinishPage(std::string_view content);

  // Objects that are written when something written refers to them.
  Object Indirect(const Object& object) { return objects_.makeIndirectObject(object); }
  Object Stream(std::string_view data);
  Object CompressedStream(std::string_view data);

  void AddFont(int number, const Object& font);  // as /Fn of every page
  int AddImage(const Object& image);
  // Width and height in pixels. Throws when there is no such image.
  std::pair<int, int> ImageSize(int image) const;
  // Answers 0 when there is no such parent or page.
  int AddOutline(int parent, std::string_view title, int page, double top);

  // Names the file of a document made without one; for any other, `path` must be its file's. Throws when
  // the file cannot be made, or is another.
  void SetFile(std::string_view path) { file_.SetFile(path); }
  // The last page must be finished, and the file named.
  void Save();

 private:
  struct Image {
    int number;
    int width;
    int height;
  };
  struct Outline {
    std::string title;  // as written
    int parent = 0;
    int page = 0;
    double top = 0;
    int first = 0, last = 0, previous = 0, next = 0;
    int children = 0;
    int number = 0;  // in the file
  };

  int NumberOf(const Object& object);
  void Unparse(const Object& object, std::string& text);
  void UnparseValue(const Object& object, std::string& text);
  void WriteUnwritten();
  void WriteContent(int number, std::string_view content);
  void WriteOutlines();
  std::string PageTree() const;

  FileWriter file_;
  QPDF objects_;  // where fonts and pictures are made
  std::map<QPDFObjGen, int> numbers_;
  std::deque<Object> unwritten_;
  Packer packer_;  // of this thread, for fonts and pictures
  bool compressesPages_ = false;
  double pageHeight_ = 0;
  std::string mediaBox_;
  int catalog_;
  int info_;
  int pageTree_;
  int textResources_;  // of every page without pictures
  Object fonts_;
  std::vector<int> pages_;
  std::vector<Image> images_;
  std::vector<Outline> outlines_;  // the first is the root

  // Of the unfinished page.
  std::vector<int> links_;
  std::map<std::string, int> pageImages_;
};

}  // namespace norvex::pdf
