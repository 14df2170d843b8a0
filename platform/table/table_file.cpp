/*
 * Reads the records of a DBF file and their memos, decoding a field only when it is asked for. The
 * constructor works through the header, the field descriptors, the backlink and the memo file in
 * that order, as the later steps need the path, code page and columns set by the earlier ones.
 * Read() takes the record's bytes from Bytes(), which keeps the last record read, and hands them
 * to Decode(), which looks at the flags before the type and follows memo pointers through
 * MemoAt(). Errors met in decoding are thrown again with the path and field added.
 */
#include "platform/table/table_file.h"

#include <algorithm>
#include <bit>

#include "platform/files/paths.h"
#include "platform/table/bytes.h"
#include "platform/table/field_decoding.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr uint8_t kVersions[] = {0x03, 0x30, 0x31, 0x32, 0xF5};
// A memo pointer of this width is a number written in digits; any other is read as four
// little-endian bytes.
constexpr int kOldMemoPointerWidth = 10;

bool HasBacklink(uint8_t version) {
  return version >= 0x30 && version <= 0x32;
}

// A variable-length field that is not full keeps its length in its last byte. With a width of 10
// and a last byte of 3, the first 3 bytes are the value; a length of 10 or more cannot be, since
// the length byte takes a place itself.
std::string_view UsedPart(std::string_view field) {
  const size_t length = static_cast<unsigned char>(field.back());
  if (length >= field.size()) throw Error("its length is impossible");
  return field.substr(0, length);
}

// Tells of a memo that its memo file does not hold, in the same words for every record, so that a run that
// meets many of them counts them as one.
class MemoPastTheEnd : public Error {
 public:
  using Error::Error;
};

// Zero stands for no memo. Four spaces mean the same, and are tested first because as a binary
// number they would be a huge block number.
uint64_t MemoBlockNumber(std::string_view pointer) {
  if (pointer.size() != kOldMemoPointerWidth) return pointer == "    " ? 0 : LittleEndian(pointer, 0, 4);
  const double block = dbf::DecodeNumber(pointer);
  if (block < 0 || block > UINT32_MAX) throw Error("its memo pointer is impossible");
  return static_cast<uint64_t>(block);
}

}  // namespace

TableFile::TableFile(std::string_view path) : file_(path), path_(FullPath(file_.Path())) {
  const std::string header(file_.Read(0, dbf::kHeaderSize));
  const auto version = static_cast<uint8_t>(header[0]);
  if (std::ranges::count(kVersions, version) == 0) {
    throw Error("{}: not a table of a known version (it begins with the byte {:#04x})", path_, version);
  }
  recordCount_ = static_cast<RecordNumber>(LittleEndian(header, 4, 4));
  firstRecordOffset_ = LittleEndian(header, 8, 2);
  recordSize_ = LittleEndian(header, 10, 2);
  hasIndex_ = header[28] & dbf::kHasIndex;
  codePage_ = &CodePage::Get(dbf::CodePageOfMark(header[29]));
  // ReadDescriptors() looks at the first byte after the fixed header before it checks any length,
  // so there must be at least one.
  if (firstRecordOffset_ <= dbf::kHeaderSize) Corrupt("its header is too short");
  // With records from byte 296 and 10 records of 20 bytes, the file must have at least 496 bytes.
  // After this check, any record that Holds() accepts lies wholly within the size seen here.
  if (firstRecordOffset_ + recordCount_ * recordSize_ > file_.Size()) {
    throw Error("{}: the file is cut short (it should hold {} records)", path_, recordCount_);
  }

  const std::string_view rest = file_.Read(dbf::kHeaderSize, firstRecordOffset_ - dbf::kHeaderSize);
  const size_t end = ReadDescriptors(rest);
  if (HasBacklink(version)) backlink_ = codePage_->Decode(TrimRight(UpToZero(rest.substr(end))));
  if (std::ranges::any_of(columns_, IsMemoType, &Column::type)) OpenMemoFile();
}

void TableFile::Corrupt(std::string_view what) const {
  throw Error("{}: the table is corrupt: {}", path_, what);
}

// Returns where the descriptors end.
size_t TableFile::ReadDescriptors(std::string_view descriptors) {
  size_t next = 0;
  // Byte 0 of a record is its deletion mark, so the first field starts at 1.
  size_t offset = 1;
  for (; descriptors[next] != dbf::kEndOfDescriptors; next += dbf::kDescriptorSize) {
    // The loop's condition reads the byte after this descriptor, so that byte must exist too: two
    // full descriptors with nothing behind them throw at the second.
    if (next + dbf::kDescriptorSize >= descriptors.size()) Corrupt("its list of fields has no end");
    const std::string_view descriptor = descriptors.substr(next, dbf::kDescriptorSize);
    const int width = static_cast<unsigned char>(descriptor[16]);
    // The flags field gives no column, but it takes up room in the record like the others. A width
    // of 2 bytes holds 16 flags.
    if (descriptor[11] == dbf::kNullFlagsType) {
      flagsOffset_ = offset;
      flagCount_ = width * 8;
    } else {
      columns_.push_back(ReadColumn(descriptor));
      places_.push_back({offset});
    }
    offset += width;
  }
  if (columns_.empty()) Corrupt("it has no fields");
  if (offset > recordSize_) Corrupt("its fields do not fit in its records");
  // The descriptors do not say which flag bit belongs to which column. TableWriter gets the bits
  // from this same function, so both sides agree.
  dbf::AssignFlagBits(columns_, places_);
  return next + 1;
}

Column TableFile::ReadColumn(std::string_view descriptor) const {
  Column column{.name = ToUpper(codePage_->Decode(Trim(UpToZero(descriptor.substr(0, 11))))),
                .width = static_cast<unsigned char>(descriptor[16]),
                .decimals = std::min<int>(static_cast<unsigned char>(descriptor[17]), 18),
                .nullable = (descriptor[18] & dbf::kNullable) != 0,
                .binary = (descriptor[18] & dbf::kBinary) != 0};
  const auto type = FieldTypeOf(descriptor[11]);
  if (!type) Corrupt(fmt::format("field {} is of an unknown type", column.name));
  column.type = *type;
  const int fixed = FixedWidth(*type);
  const bool oldMemo = IsMemoType(*type) && column.width == kOldMemoPointerWidth;
  // A zero width is refused for every type, because decoding looks at a field's first or last
  // byte. Where the type has a fixed width, only a memo pointer in digits may differ from it.
  if (column.width == 0 || (fixed != 0 && column.width != fixed && !oldMemo)) {
    Corrupt(fmt::format("field {} has an impossible width", column.name));
  }
  return column;
}

void TableFile::OpenMemoFile() {
  memoBlockSize_ = BigEndian(memoFile_.emplace(dbf::MemoPathOf(path_)).Read(0, 8), 6, 2);
  // A block size of zero would turn every pointer into offset 0, which MemoAt() takes for an empty
  // memo.
  if (memoBlockSize_ == 0) throw Error("{}: the memo file is corrupt: no block size", memoFile_->Path());
}

std::optional<std::string> TableFile::IndexPath() const {
  return hasIndex_ ? FindFile(dbf::IndexPathOf(path_)) : std::nullopt;
}

void TableFile::UseLongNames(const std::vector<std::string>& names) {
  if (names.size() != columns_.size()) return;
  for (size_t i = 0; i < names.size(); ++i) columns_[i].name = names[i];
}

std::string_view TableFile::Bytes(RecordNumber record) {
  if (record != loaded_) {
    // If the read throws, no record counts as loaded, so the old bytes are not later returned for
    // the wrong record. Numbers start at 1, so 0 matches none.
    loaded_ = 0;
    loadedBytes_ = file_.Read(firstRecordOffset_ + (record - 1) * recordSize_, recordSize_);
    loaded_ = record;
  }
  return loadedBytes_;
}

void TableFile::Prefetch(RecordNumber record) const {
  if (Holds(record)) file_.Prefetch(firstRecordOffset_ + (record - 1) * recordSize_, recordSize_);
}

bool TableFile::IsDeleted(RecordNumber record) {
  return Holds(record) && Bytes(record)[0] == dbf::kDeletedMark;
}

Value TableFile::Read(RecordNumber record, size_t column) {
  if (!Holds(record)) return BlankValue(columns_[column]);
  const std::string_view bytes = Bytes(record);
  try {
    return Decode(bytes, column);
  } catch (const MemoPastTheEnd& error) {
    // This handler must stand before the one for Error, its base class, which would add the record
    // number and make each message different.
    throw Error("{}: field {}: {}", path_, columns_[column].name, error.what());
  } catch (const Error& error) {
    throw Error("{}: record {}, field {}: {}", path_, record, columns_[column].name, error.what());
  }
}

std::string_view TableFile::ReadMemo(RecordNumber record, size_t column) {
  if (!IsMemoType(columns_[column].type)) Corrupt(fmt::format("field {} is no memo", columns_[column].name));
  return MemoAt(Bytes(record).substr(places_[column].offset, columns_[column].width));
}

// Some programs mark fields as nullable without storing any flags.
bool TableFile::IsFlagSet(std::string_view record, int bit) const {
  // A negative bit means that the column has no such flag. Bit 10 is bit 2 of the second flag
  // byte.
  return bit >= 0 && bit < flagCount_ && (record[flagsOffset_ + bit / 8] >> bit % 8 & 1) != 0;
}

Value TableFile::Decode(std::string_view record, size_t column) {
  const Column& definition = columns_[column];
  const dbf::FieldPlace& place = places_[column];
  if (IsFlagSet(record, place.nullBit)) return Null{};
  std::string_view field(record.data() + place.offset, definition.width);
  // Without the length flag the field is full, and its last byte is data.
  if (IsFlagSet(record, place.lengthBit)) field = UsedPart(field);

  switch (definition.type) {
    case FieldType::kCharacter:
    case FieldType::kVarchar: return DecodeCharacters(field, definition);
    case FieldType::kNumeric:
    case FieldType::kFloat: return Number{dbf::DecodeNumber(field), definition.decimals};
    case FieldType::kDouble:
      return Number{std::bit_cast<double>(LittleEndian(field, 0, 8)), definition.decimals};
    case FieldType::kInteger: return static_cast<int32_t>(LittleEndian(field, 0, 4));
    case FieldType::kCurrency: return Currency{static_cast<int64_t>(LittleEndian(field, 0, 8))};
    case FieldType::kDate: return dbf::DecodeDate(field);
    case FieldType::kDateTime: return dbf::DecodeDateTime(field);
    case FieldType::kLogical: return field[0] == 'T' || field[0] == 't' || field[0] == 'Y' || field[0] == 'y';
    case FieldType::kMemo: return codePage_->Decode(MemoAt(field));
    case FieldType::kVarbinary: return Binary{std::string(field)};
    // The remaining types hold memo pointers too, but their bytes are not translated from the code
    // page.
    default: return Binary{std::string(MemoAt(field))};
  }
}

std::string TableFile::DecodeCharacters(std::string_view field, const Column& column) const {
  std::string text = codePage_->Decode(field);
  // Other programs pad with zero bytes.
  for (auto last = text.rbegin(); !column.binary && last != text.rend() && *last == '\0'; ++last) *last = ' ';
  return text;
}

std::string_view TableFile::MemoAt(std::string_view pointer) {
  const uint64_t offset = MemoBlockNumber(pointer) * memoBlockSize_;
  if (offset == 0 || !memoFile_) return {};
  if (offset < dbf::kMemoHeaderSize) throw Error("{}: a memo lies in the file's header", memoFile_->Path());
  if (offset >= memoFile_->Size())
    throw MemoPastTheEnd("{}: a memo pointer points past its end", memoFile_->Path());
  // The length is the second half of the prefix, and big-endian, unlike the pointer in the record.
  const size_t length = BigEndian(memoFile_->Read(offset, dbf::kMemoPrefixSize), 4, 4);
  return memoFile_->Read(offset + dbf::kMemoPrefixSize, length);
}

}  // namespace norvex
