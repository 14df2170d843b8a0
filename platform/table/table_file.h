#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/cached_file.h"
#include "platform/table/file_format.h"
#include "platform/table/table.h"
#include "platform/text/code_page.h"

namespace norvex {

// A DBF file with its memo file. It keeps the record count that the file had when it was opened.
class TableFile final : public Table {
 public:
  explicit TableFile(std::string_view path);

  const std::string& Path() const override { return path_; }
  int CodePageNumber() const override { return codePage_->Number(); }
  const std::vector<Column>& Columns() const override { return columns_; }
  RecordNumber RecordCount() const override { return recordCount_; }
  bool IsDeleted(RecordNumber record) override;
  Value Read(RecordNumber record, size_t column) override;
  void Prefetch(RecordNumber record) const override;
  std::optional<std::string> IndexPath() const override;

  // A memo's bytes, untranslated; valid until the next read.
  std::string_view ReadMemo(RecordNumber record, size_t column);

  // The path of the table's database as the file has it; empty for a free table.
  const std::string& Backlink() const { return backlink_; }
  // Names that are not as many as the columns belong to another version of the table, and are ignored.
  void UseLongNames(const std::vector<std::string>& names);

 private:
  [[noreturn]] void Corrupt(std::string_view what) const;
  size_t ReadDescriptors(std::string_view descriptors);
  Column ReadColumn(std::string_view descriptor) const;
  void OpenMemoFile();

  std::string_view Bytes(RecordNumber record);
  bool IsFlagSet(std::string_view record, int bit) const;
  Value Decode(std::string_view record, size_t column);
  std::string DecodeCharacters(std::string_view field, const Column& column) const;
  std::string_view MemoAt(std::string_view pointer);

  CachedFile file_;
  std::string path_;
  const CodePage* codePage_ = nullptr;
  RecordNumber recordCount_ = 0;
  size_t firstRecordOffset_ = 0;
  size_t recordSize_ = 0;
  bool hasIndex_ = false;
  std::string backlink_;

  std::vector<Column> columns_;
  std::vector<dbf::FieldPlace> places_;
  size_t flagsOffset_ = 0;
  int flagCount_ = 0;

  std::optional<CachedFile> memoFile_;
  uint64_t memoBlockSize_ = 0;

  RecordNumber loaded_ = 0;
  std::string_view loadedBytes_;
};

}  // namespace norvex
