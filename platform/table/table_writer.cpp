/*
 * Writes a new table and its memo file in the layout that TableFile reads. The constructor places
 * the fields, puts the flag bytes after them and writes the headers with nothing counted yet.
 * Append() then builds each record in one reused buffer: Put() places the bytes that Encode()
 * makes of a value, and a memo's bytes go to the memo file while the record keeps only the block
 * number. Close() must come last, as it puts the final counts into the headers; after it Append()
 * throws and a second Close() does nothing.
 */
#include "platform/table/table_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/table/bytes.h"
#include "platform/table/calendar.h"
#include "platform/table/file_format.h"
#include "platform/text/code_page.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

constexpr size_t kMemoBlockSize = 64;
constexpr size_t kLongestName = 10;
constexpr size_t kMostColumns = 255;

std::string Padded(std::string bytes, size_t size, char filler = '\0') {
  bytes.resize(size, filler);
  return bytes;
}

// Decimals give way to the whole part.
std::string EncodeNumber(double number, const Column& column) {
  // The format pads short numbers to the width, so a different length means too long. In a width
  // of 5 with 2 decimals, 123.456 gives "123.46", which is 6 long, and then "123.5", which fits.
  // Infinities and NaN skip the loop and throw.
  for (int decimals = column.decimals; decimals >= 0 && std::isfinite(number); --decimals) {
    std::string digits = fmt::format("{:{}.{}f}", number, column.width, decimals);
    if (std::ssize(digits) == column.width) return digits;
  }
  throw Error("field {}: numeric overflow", column.name);
}

std::string EncodeDate(Date date) {
  const CivilDate civil = ToCivil(date);
  // An empty date gives no text, which Put() pads to a field of spaces.
  return civil.year == 0 ? "" : fmt::format("{:04}{:02}{:02}", civil.year, civil.month, civil.day);
}

std::string EncodeDateTime(DateTime moment) {
  // The day number comes first, then the milliseconds since midnight: 06:00:00 is 21600 seconds,
  // stored as 21600000.
  return LittleEndianBytes(DateOf(moment).julianDay, 4) +
         LittleEndianBytes(moment.seconds % DateTime::kSecondsPerDay * 1000, 4);
}

std::string Today() {
  const std::chrono::year_month_day today(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  // One byte each for the year within its century, the month and the day, by UTC.
  return {static_cast<char>(static_cast<int>(today.year()) % 100),
          static_cast<char>(static_cast<unsigned>(today.month())),
          static_cast<char>(static_cast<unsigned>(today.day()))};
}

std::string Descriptor(std::string_view name, char type, size_t offset, int width, int decimals, int flags) {
  // A name cut to 10 bytes in a place of 11 still ends with a zero. The type follows at byte 11,
  // the offset at 12, the width at 16, the decimals at 17 and the flags at 18, where ReadColumn()
  // looks for them.
  return Padded(Padded(std::string(name.substr(0, kLongestName)), 11) + type + LittleEndianBytes(offset, 4) +
                    static_cast<char>(width) + static_cast<char>(decimals) + static_cast<char>(flags),
                dbf::kDescriptorSize);
}

}  // namespace

// The files are written as the records come. Their headers come first, so what they count is put in at
// Close().
struct TableWriter::State {
  std::string path;
  std::vector<Column> columns;
  const CodePage& codePage;
  uint8_t codePageMark;
  std::vector<dbf::FieldPlace> places;
  // Starts behind the deletion mark; the constructor moves it past each field, so that it ends
  // where the flag bytes begin.
  size_t flagsOffset = 1;
  size_t recordSize = 0;
  std::unique_ptr<OutputFile> table;
  std::unique_ptr<OutputFile> memo;
  uint32_t recordCount = 0;
  uint64_t memoBytes = 0;  // from the end of the memo file's header
  std::string record;
  bool closed = false;

  bool HasMemos() const { return std::ranges::any_of(columns, IsMemoType, &Column::type); }
  uint64_t NextMemoBlock() const { return (dbf::kMemoHeaderSize + memoBytes) / kMemoBlockSize; }

  std::string StoreMemo(const std::string& bytes, FieldType type) {
    // An empty memo takes no block; its pointer of zero is read back as no memo.
    if (bytes.empty()) return LittleEndianBytes(0, 4);
    // Taken before memoBytes grows, as it must name the block where this memo starts.
    std::string pointer = LittleEndianBytes(NextMemoBlock(), 4);
    const std::string head =
        BigEndianBytes(type == FieldType::kGeneral ? 2 : 1, 4) + BigEndianBytes(bytes.size(), 4);
    const size_t size = head.size() + bytes.size();
    // Fills the last block, so that the next memo starts on a block boundary. A memo of 100 bytes
    // with its 8-byte head takes 108, is rounded up to 128 and gets 20 bytes of padding; one of 56
    // bytes fills a block exactly and gets none.
    const size_t padding = (size + kMemoBlockSize - 1) / kMemoBlockSize * kMemoBlockSize - size;
    memo->Write(head);
    memo->Write(bytes);
    memo->Write(std::string(padding, '\0'));
    memoBytes += size + padding;
    return pointer;
  }

  std::string MemoHeader() const {
    return Padded(BigEndianBytes(NextMemoBlock(), 4) + BigEndianBytes(kMemoBlockSize, 4),
                  dbf::kMemoHeaderSize);
  }

  // The result is not padded, so that Put() can tell a short value from a full one. For a memo
  // this also writes to the memo file, so it must be called just once per value.
  std::string Encode(const Value& value, const Column& column) {
    switch (column.type) {
      case FieldType::kNumeric:
      case FieldType::kFloat: return EncodeNumber(value.AsDouble(), column);
      case FieldType::kDouble: return LittleEndianBytes(std::bit_cast<uint64_t>(value.AsDouble()), 8);
      case FieldType::kInteger: return LittleEndianBytes(static_cast<int64_t>(value.AsDouble()), 4);
      case FieldType::kCurrency: return LittleEndianBytes(value.AsCurrency().units, 8);
      case FieldType::kDate: return EncodeDate(value.AsDate());
      case FieldType::kDateTime: return EncodeDateTime(value.AsDateTime());
      case FieldType::kLogical: return value.AsLogical() ? "T" : "F";
      default:
        const std::string bytes = value.IsText() ? codePage.Encode(value.AsText()) : value.AsBinary().bytes;
        return IsMemoType(column.type) ? StoreMemo(bytes, column.type) : bytes;
    }
  }

  void Put(std::string& record, size_t index, const Value& value) {
    const Column& column = columns[index];
    const dbf::FieldPlace& place = places[index];
    const auto setFlag = [&](int bit) { record[flagsOffset + bit / 8] |= static_cast<char>(1 << bit % 8); };
    if (value.IsNull()) setFlag(place.nullBit);
    // A null field still gets the blank bytes of its type, beside its flag.
    const std::string bytes = Encode(value.IsNull() ? BlankValue(column) : value, column);
    std::string field = Padded(bytes, column.width, ' ');
    // The counterpart of UsedPart(): "abc" in a width of 10 leaves 3 in the last byte and sets the
    // flag. A value of all 10 bytes needs neither, as its last byte is its own.
    if (place.lengthBit >= 0 && bytes.size() < field.size()) {
      field.back() = static_cast<char>(bytes.size());
      setFlag(place.lengthBit);
    }
    record.replace(place.offset, field.size(), field);
  }

  std::string Descriptors() const {
    std::string bytes;
    for (size_t i = 0; i < columns.size(); ++i) {
      const Column& column = columns[i];
      bytes += Descriptor(codePage.Encode(column.name), static_cast<char>(column.type), places[i].offset,
                          column.width, column.decimals,
                          (column.nullable ? dbf::kNullable : 0) | (column.binary ? dbf::kBinary : 0));
    }
    // The flag bytes are described as a hidden field of their own, from which ReadDescriptors()
    // learns their place. A table that needs no flags has none.
    if (recordSize > flagsOffset) {
      bytes += Descriptor("_NullFlags", dbf::kNullFlagsType, flagsOffset,
                          static_cast<int>(recordSize - flagsOffset), 0, dbf::kHidden | dbf::kBinary);
    }
    // The backlink is all zeros, so the table reads as a free one.
    return bytes + dbf::kEndOfDescriptors + std::string(dbf::kBacklinkSize, '\0');
  }

  std::string Header() const {
    const bool newTypes = std::ranges::any_of(columns, [](const Column& column) {
      return column.type == FieldType::kVarchar || column.type == FieldType::kVarbinary ||
             column.type == FieldType::kBlob;
    });
    const std::string descriptors = Descriptors();
    std::string header = Padded((newTypes ? '\x32' : '\x30') + Today() + LittleEndianBytes(recordCount, 4) +
                                    LittleEndianBytes(dbf::kHeaderSize + descriptors.size(), 2) +
                                    LittleEndianBytes(recordSize, 2),
                                dbf::kHeaderSize);
    header[28] = static_cast<char>((HasMemos() ? dbf::kHasMemo : 0) |
                                   (EqualsIgnoringCase(ExtensionOf(path), "dbc") ? dbf::kIsDatabase : 0));
    header[29] = static_cast<char>(codePageMark);
    return header + descriptors;
  }
};

TableWriter::TableWriter(std::string_view path, std::vector<Column> columns, int codePage)
    : state_(std::make_unique<State>(State{std::string(path), CompleteColumns(std::move(columns)),
                                           CodePage::Get(codePage), dbf::MarkOfCodePage(codePage)})) {
  State& state = *state_;
  if (state.columns.empty() || state.columns.size() > kMostColumns) {
    throw Error("{}: a table has 1 to {} fields", path, kMostColumns);
  }
  for (const Column& column : state.columns) {
    state.places.push_back({state.flagsOffset});
    state.flagsOffset += column.width;
  }
  // Flag bits are rounded up to whole bytes. Fields of 10 and 4 bytes start at 1 and 11 and put
  // the flags at 15; with 9 bits these take 2 bytes, and a record has 17.
  state.recordSize = state.flagsOffset + (dbf::AssignFlagBits(state.columns, state.places) + 7) / 8;
  state.table = std::make_unique<OutputFile>(state.path);
  state.table->Write(state.Header());
  if (!state.HasMemos()) return;
  state.memo = std::make_unique<OutputFile>(dbf::MemoPathOf(state.path));
  state.memo->Write(state.MemoHeader());
}

// What was not closed is no table: its files go, and any of their names stay as they were.
TableWriter::~TableWriter() = default;

void TableWriter::Append(const NamedFields& fields, bool deleted) {
  State& state = *state_;
  if (state.closed) throw Error("{}: the table is closed", state.path);
  // The loop over the columns below would pass over a name it does not know, so stray names are
  // caught here, before anything is written.
  for (const auto& [name, value] : fields) {
    if (std::ranges::count(state.columns, name, &Column::name) == 0) {
      throw Error("{}: there is no field {}", state.path, name);
    }
  }
  std::string& record = state.record;
  // The buffer still holds the record before, whose flags would otherwise stay set, since Put()
  // only ever sets them.
  record.assign(state.recordSize, '\0');
  record[0] = deleted ? dbf::kDeletedMark : ' ';
  for (size_t i = 0; i < state.columns.size(); ++i) {
    const Column& column = state.columns[i];
    const auto field = fields.find(column.name);
    state.Put(record, i, field == fields.end() ? BlankValue(column) : FitToColumn(field->second, column));
  }
  state.table->Write(record);
  ++state.recordCount;
}

void TableWriter::Close() {
  State& state = *state_;
  if (state.closed) return;
  // Both files are written through before either takes its place, so that a failure leaves neither.
  state.table->Write("\x1A");
  state.table->WriteAt(4, LittleEndianBytes(state.recordCount, 4));
  // The whole header is written again, now with the first free block after the last memo.
  if (state.memo) state.memo->WriteAt(0, state.MemoHeader());
  state.table->Close();
  if (state.memo) state.memo->Close();
  state.closed = true;
}

}  // namespace norvex
