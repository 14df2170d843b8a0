#include "platform/table/data_session.h"

#include <algorithm>
#include <atomic>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr int kMostAreas = 32767;
constexpr int kLetteredAreas = 10;

uint64_t NextGeneration() {
  static std::atomic<uint64_t> last;
  return ++last;
}

void CheckAreaNumber(int area) {
  if (area < 1 || area > kMostAreas) throw Error("there is no work area {}", area);
}

// Empty when the file's name makes none.
std::string AliasOfFile(std::string_view path) {
  const std::string_view stem = StemOf(path);
  std::string alias;
  for (size_t offset = 0; offset < stem.size();) {
    const char32_t character = NextCharacter(stem, offset);
    const bool digit = character >= '0' && character <= '9';
    if (digit && alias.empty()) return {};
    AppendCharacter(alias, digit || IsLetter(character) ? ToUpper(character) : '_');
  }
  return alias;
}

}  // namespace

DataSession::DataSession(int id, Compiler compile)
    : id_(id), compile_(std::move(compile)), generation_(NextGeneration()) {}

DataSession::~DataSession() = default;

WorkArea& DataSession::Open(std::shared_ptr<Table> table, std::string_view alias, int area) {
  if (area == 0) area = LowestFree();
  CheckAreaNumber(area);
  std::string name = alias.empty() ? DefaultAlias(*table, area) : ToUpper(alias);
  if (const WorkArea* other = Find(name); other && other->Number() != area) {
    throw Error("the alias {} is already in use", name);
  }
  Close(area);
  areas_.resize(std::max<size_t>(areas_.size(), area));
  areas_[area - 1] = std::make_unique<WorkArea>(*this, area, std::move(name), std::move(table));
  generation_ = NextGeneration();
  areas_[area - 1]->GoTop();
  return *areas_[area - 1];
}

// A table whose name is taken or unfit goes by its work area: A to J, then W11 and so on.
std::string DataSession::DefaultAlias(const Table& table, int area) const {
  std::string alias = AliasOfFile(table.Path());
  const WorkArea* other = Find(alias);
  if (!alias.empty() && (!other || other->Number() == area)) return alias;
  return area <= kLetteredAreas ? std::string(1, static_cast<char>('A' + area - 1))
                                : fmt::format("W{}", area);
}

void DataSession::Close(int area) {
  WorkArea* closing = Find(area);
  if (!closing) return;
  std::vector<WorkArea*> above = OpenAreas();
  std::erase_if(above, [&](const WorkArea* other) { return !other->Reaches(*closing); });
  if (std::ranges::any_of(above, &WorkArea::busy_)) {
    throw Error("{} cannot be closed by a filter, index or relation that uses it", closing->Alias());
  }
  closing->ClearRelations();
  for (WorkArea* other : above) other->RemoveRelation(*closing);
  areas_[area - 1].reset();
  generation_ = NextGeneration();
}

void DataSession::CloseAll() {
  for (const WorkArea* area : OpenAreas()) Close(area->Number());
}

void DataSession::Select(int area) {
  if (area == 0) area = LowestFree();
  CheckAreaNumber(area);
  selected_ = area;
}

int DataSession::LowestFree() const {
  return static_cast<int>(std::find(areas_.begin(), areas_.end(), nullptr) - areas_.begin()) + 1;
}

WorkArea* DataSession::Find(std::string_view alias) const {
  for (const auto& area : areas_) {
    if (area && EqualsIgnoringCase(area->Alias(), alias)) return area.get();
  }
  return nullptr;
}

std::vector<WorkArea*> DataSession::OpenAreas() const {
  std::vector<WorkArea*> open;
  for (const auto& area : areas_) {
    if (area) open.push_back(area.get());
  }
  return open;
}

}  // namespace norvex
