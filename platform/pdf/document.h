#pragma once

// Clang cannot compile the JSON header of qpdf 11.3 as C++20. The other headers need only the class's name.
#ifdef __clang__
#define JSON_HH
class JSON;
#endif

#include <initializer_list>
#include <memory>
#include <qpdf/QPDF.hh>
#include <string_view>
#include <vector>

#include "platform/pdf/geometry.h"

struct libdeflate_compressor;

namespace norvex::pdf {

using Object = QPDFObjectHandle;

// Keys and names are written with their slash.
Object Dictionary(const std::map<std::string, Object>& entries);
Object Name(const std::string& name);
Object Number(double number);
Object Numbers(std::initializer_list<double> numbers);

// The objects of one PDF file. Positions are in the page's own coordinates. It starts with one unfinished
// page.
class Document {
 public:
  Document();

  void SetPageSize(double width, double height);
  double PageHeight() const { return pageHeight_; }
  void CompressPages() { compressesPages_ = true; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  void StartPage();
  void AddLink(const Rect& area, std::string_view link);
  void UseImage(int image);  // lets the page refer to /In
  void FinishPage(std::string_view content);

  Object Indirect(const Object& object) { return file_.makeIndirectObject(object); }
  Object Stream(std::string_view data);
  Object CompressedStream(std::string_view data);

  void AddFont(int number, const Object& font);  // as /Fn of every page
  int AddImage(const Object& image);
  // Width and height in pixels. Throws when there is no such image.
  std::pair<int, int> ImageSize(int image) const;
  // Answers 0 when there is no such parent or page.
  int AddOutline(int parent, std::string_view title, int page, double top);

  // The last page must be finished.
  void Save(std::string_view path);

 private:
  struct Outline {
    Object entry;
    Object lastChild;
    int children = 0;
  };

  QPDF file_;
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor_;
  bool compressesPages_ = false;
  double pageHeight_ = 0;
  Object mediaBox_;
  Object pageTree_;
  Object fonts_;
  Object textResources_;  // of every page without pictures
  std::vector<Object> pages_;
  std::vector<Object> images_;
  std::vector<Outline> outlines_;  // the first is the root

  // Of the unfinished page.
  std::vector<Object> links_;
  std::map<std::string, Object> pageImages_;
};

}  // namespace norvex::pdf
