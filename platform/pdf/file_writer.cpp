#include "platform/pdf/file_writer.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <iterator>

#include "platform/files/paths.h"
#include "platform/text/error.h"

namespace norvex::pdf {
namespace {

// The second line tells programs that the file holds binary data.
constexpr std::string_view kHeader = "%PDF-1.6\n%\xBF\xF7\xA2\xFE\n";

// Tells this file from others, and from later versions of itself.
std::string FileIdentifier(std::string_view path, uint64_t size) {
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  const size_t first = std::hash<std::string_view>()(path) ^ static_cast<size_t>(now);
  const size_t second = std::hash<std::string>()(fmt::format("{} {} {}", path, now, size));
  return fmt::format("{:016x}{:016x}", first, second);
}

}  // namespace

FileWriter::FileWriter(std::string_view path) {
  if (!path.empty()) file_.emplace(path);
  Append(kHeader);
}

int FileWriter::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size()) - 1;
}

void FileWriter::Write(int number, std::initializer_list<std::string_view> body) {
  offsets_.at(number) = size_;
  Append(fmt::format("{} 0 obj\n", number));
  for (const std::string_view part : body) Append(part);
  Append("\nendobj\n");
}

void FileWriter::SetFile(std::string_view path) {
  if (!file_) {
    file_.emplace(path);
    file_->Write(std::exchange(waiting_, {}));
  } else if (file_->Path() != HostPath(path)) {
    throw Error("{}: the PDF is written to {}", path, file_->Path());
  }
}

void FileWriter::Finish(int root, int info) {
  if (!file_) throw Error("the PDF has no file");
  const uint64_t table = size_;
  Append(fmt::format("xref\n0 {}\n0000000000 65535 f \n", offsets_.size()));
  std::string entry;
  for (size_t number = 1; number < offsets_.size(); ++number) {
    entry.clear();
    fmt::format_to(std::back_inserter(entry), "{:010} 00000 n \n", offsets_[number]);
    Append(entry);
  }
  const std::string id = FileIdentifier(file_->Path(), size_);
  Append(
      fmt::format("trailer << /Info {} 0 R /Root {} 0 R /Size {} /ID [<{}><{}>] >>\nstartxref\n{}\n%%EOF\n",
                  info, root, offsets_.size(), id, id, table));
  isFinished_ = true;
  file_->Close();
}

void FileWriter::Append(std::string_view bytes) {
  if (isFinished_) throw Error("{}: the PDF is finished", file_->Path());
  size_ += bytes.size();
  if (file_) {
    file_->Write(bytes);
  } else {
    waiting_ += bytes;
  }
}

}  // namespace norvex::pdf
