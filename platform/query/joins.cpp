/*
 * Turns the FROM and WHERE clauses of a SELECT into rows of record numbers. Joiner walks down the
 * tree of joins, hands each part the conditions that can be tested there, scans the tables at the
 * leaves and pairs the results on the way up through a KeyIndex. All of it shares the current
 * record of each Source: terms are evaluated on whatever records the sources stand on, so a row
 * has to be loaded before a key or condition is evaluated for it.
 */
#include "platform/query/joins.h"

#include <algorithm>
#include <array>

#include "platform/language/interpreter.h"

namespace norvex::sql {
namespace {

using Conditions = std::vector<const Condition*>;

constexpr size_t kRowsAhead = 64;
constexpr size_t kMostCells = 30'000'000;

// The empty set is within any other, so a condition that reads no source of the SELECT is taken at
// the first chance.
bool IsWithin(SourceSet sources, SourceSet all) {
  return (sources & ~all) == 0;
}

// Keeps pointers, so the vector must neither change nor go away while the join runs.
void AddAll(Conditions& conditions, const std::vector<Condition>& more) {
  for (const Condition& condition : more) conditions.push_back(&condition);
}

// Equalities between the rows that are indexed and those that look them up.
struct Link {
  // The vectors run in parallel: place n of each belongs to the same equality, and to part n of
  // the key.
  std::vector<const Term*> indexed;
  std::vector<const Term*> probing;
  std::vector<TextMatch> matches;
  std::string text;
};

struct Side {
  Tuples rows;
  SourceSet sources;
};

// Applies each condition as early as the kinds of the joins allow, and hashes on equalities.
class Joiner {
 public:
  Joiner(Runtime& runtime, Select& select) : runtime_(runtime), select_(select) {}

  // Whoever receives conditions here has to apply all of them, since the caller has taken them off
  // its own list.
  Side Run(const Join& join, Conditions conditions) {
    if (join.kind == Join::kSource) return {Scan(join, std::move(conditions)), join.sources};
    return join.kind == Join::kInner ? RunInner(join, std::move(conditions))
                                     : RunOuter(join, std::move(conditions));
  }

 private:
  bool Pass(const Conditions& conditions) const {
    return std::ranges::all_of(conditions, [&](const Condition* condition) {
      const Term& term = condition->term;
      return NamingExpression(term.text, [&] { return Holds(term.node->Evaluate(runtime_)); });
    });
  }

  // Moves the conditions out, so that each is tested in one place; those left behind wait until
  // more sources are joined.
  Conditions TakeWithin(Conditions& conditions, SourceSet sources) const {
    Conditions taken;
    std::erase_if(conditions, [&](const Condition* condition) {
      if (!IsWithin(condition->term.SourcesIn(select_), sources)) return false;
      taken.push_back(condition);
      return true;
    });
    return taken;
  }

  // Takes out the equalities whose sides `fit(indexed, probing)`.
  template <typename Fit>
  static Link TakeLink(Conditions& conditions, Fit fit) {
    Link link;
    std::erase_if(conditions, [&](const Condition* condition) {
      if (!condition->equality) return false;
      const Term* indexed = &condition->equality->left;
      const Term* probing = &condition->equality->right;
      // An equality may be written either way round, so both are tried before it is left among the
      // conditions.
      if (!fit(*indexed, *probing)) std::swap(indexed, probing);
      if (!fit(*indexed, *probing)) return false;
      link.indexed.push_back(indexed);
      link.probing.push_back(probing);
      link.matches.push_back(condition->equality->match);
      link.text += (link.text.empty() ? "" : " AND ") + condition->term.text;
      return true;
    });
    return link;
  }

  Link TakeLinkBetween(Conditions& conditions, SourceSet left, SourceSet right) const {
    const auto readsOnly = [&](const Term& term, SourceSet sources) {
      const SourceSet read = term.SourcesIn(select_);
      // A constant reads no source and would otherwise pass for a term of either side.
      return read != 0 && IsWithin(read, sources);
    };
    return TakeLink(conditions, [&](const Term& indexed, const Term& probing) {
      return readsOnly(indexed, right) && readsOnly(probing, left);
    });
  }

  // The result is a buffer that the next call overwrites.
  const std::vector<Value>& KeyOf(const std::vector<const Term*>& terms) {
    key_.clear();
    for (const Term* term : terms) key_.push_back(term->Evaluate(runtime_));
    return key_;
  }

  std::span<const uint32_t> Probe(KeyIndex& index, const Link& link) {
    const std::vector<Value>& key = KeyOf(link.probing);
    return NamingExpression(link.text, [&] { return index.Find(key); });
  }

  void Clear(SourceSet sources) {
    for (Source& source : select_.sources) {
      if ((source.bit & sources) != 0) source.record = Source::kNoRecord;
    }
  }

  template <typename Visit>
  void ForEachRecord(Source& source, Visit visit) const {
    // Records count from 1. The source is left standing on the last one, so callers can't count on
    // its earlier position.
    const bool hidesDeleted = runtime_.Session().settings.deleted;
    const RecordNumber count = source.table->RecordCount();
    for (RecordNumber record = 1; record <= count; ++record) {
      source.record = static_cast<uint32_t>(record);
      if (!hidesDeleted || !source.table->IsDeleted(record)) visit();
    }
  }

  // A correlated subquery runs once for each outer row, so it must not read its whole table each time.
  Tuples Scan(const Join& join, Conditions conditions) {
    Source& source = *join.source;
    Tuples rows(select_, join.sources);
    const auto consider = [&] {
      if (Pass(conditions)) rows.AddCurrent();
    };
    // The indexed side may not read the outer query: that is what lets one index serve every outer
    // row. The probing side reads nothing but the outer query, so its key is known before any
    // record is visited.
    const Link link = TakeLink(conditions, [&](const Term& indexed, const Term& probing) {
      return indexed.SourcesIn(select_) != 0 && !indexed.ReadsOutside(select_) &&
             probing.SourcesIn(select_) == 0 && probing.ReadsOutside(select_);
    });
    if (link.indexed.empty()) {
      rows.Reserve(static_cast<size_t>(source.table->RecordCount()));
      ForEachRecord(source, consider);
      return rows;
    }
    // Built on the first run and kept in the join for the later ones. The other conditions are
    // left out of it, as they may depend on the outer row; consider() tests them on the records
    // found.
    if (!join.lookup) {
      KeyIndex index(link.matches);
      ForEachRecord(source, [&] { index.Add(KeyOf(link.indexed), source.record); });
      join.lookup = std::move(index);
    }
    for (const uint32_t record : Probe(*join.lookup, link)) {
      source.record = record;
      consider();
    }
    return rows;
  }

  // Takes the parts as they are written, except that one which an equality links to the rows so far goes
  // before one that would only multiply them.
  Side RunInner(const Join& join, Conditions conditions) {
    // In an inner join, ON and WHERE drop the same rows, so their conditions can be pooled.
    AddAll(conditions, join.on);
    std::vector<Side> sides;
    sides.reserve(join.parts.size());
    for (const Join& part : join.parts) sides.push_back(Run(part, TakeWithin(conditions, part.sources)));
    Side joined = std::move(sides.front());
    sides.erase(sides.begin());
    // With parts a, b, c and the conditions a.x = c.x and c.y = b.y, nothing links b to a, so c is
    // joined first and b after it.
    while (!sides.empty()) {
      auto next = std::ranges::find_if(sides, [&](const Side& side) {
        // TakeLinkBetween() removes what it takes, and this is just a trial.
        Conditions copy = conditions;
        return !TakeLinkBetween(copy, joined.sources, side.sources).indexed.empty();
      });
      if (next == sides.end()) next = sides.begin();
      joined = Pair(Join::kInner, joined, *next, TakeWithin(conditions, joined.sources | next->sources), {});
      sides.erase(next);
    }
    return joined;
  }

  Side RunOuter(const Join& join, Conditions conditions) {
    const Join& first = join.parts[0];
    const Join& second = join.parts[1];
    Conditions on;
    AddAll(on, join.on);
    const bool full = join.kind == Join::kFull;
    // Unless the join is full, each row on the left that fails WHERE can go early, and so can each
    // on the right that fails ON, as it is no partner for anyone. The reverse must wait: a left
    // row that fails ON still comes out alone, and WHERE must also see the rows without a partner.
    // In a full join both sides can come out alone, so nothing is applied early.
    const Side left = Run(first, full ? Conditions() : TakeWithin(conditions, first.sources));
    const Side right = Run(second, full ? Conditions() : TakeWithin(on, second.sources));
    return Pair(join.kind, left, right, std::move(on), conditions);
  }

  // `on` decides which rows belong together; `after` also sees the rows that found no partner.
  Side Pair(Join::Kind kind, const Side& left, const Side& right, Conditions on, const Conditions& after) {
    // Without an equality every key is empty, and so every row is a candidate for every other.
    const Link link = TakeLinkBetween(on, left.sources, right.sources);
    KeyIndex index(link.matches);
    // The entries are row numbers in right.rows, not record numbers.
    for (uint32_t row = 0; row < right.rows.Size(); ++row) {
      right.rows.Load(row, right.sources);
      index.Add(KeyOf(link.indexed), row);
    }
    Side result{Tuples(select_, left.sources | right.sources), left.sources | right.sources};
    result.rows.Reserve(left.rows.Size());  // mostly a row or more for each row on the left
    // `missing` names the sources that have no partner here; they are taken off their records
    // before `after` is tested, and are stored that way.
    const auto emit = [&](SourceSet missing) {
      if (missing != 0) Clear(missing);
      if (Pass(after)) result.rows.AddCurrent();
    };
    std::vector<bool> paired(right.rows.Size());
    // The rows look up their partners a few at a time, so that the reads of the index overlap.
    std::array<KeyIndex::Probe, kRowsAhead> probes;
    std::array<std::span<const uint32_t>, kRowsAhead> partners;
    // Each batch goes through three passes: make the keys, find the partners, emit the rows. 150
    // rows on the left make batches of 64, 64 and 22.
    for (size_t first = 0; first < left.rows.Size(); first += kRowsAhead) {
      const size_t count = std::min(kRowsAhead, left.rows.Size() - first);
      for (size_t ahead = 0; ahead < count; ++ahead) {
        left.rows.Load(first + ahead, left.sources);
        probes[ahead].key = KeyOf(link.probing);
        index.Prepare(probes[ahead]);
      }
      for (size_t ahead = 0; ahead < count; ++ahead) {
        partners[ahead] = NamingExpression(link.text, [&] { return index.Find(probes[ahead]); });
        if (!partners[ahead].empty()) right.rows.Prefetch(partners[ahead].front());
      }
      for (size_t ahead = 0; ahead < count; ++ahead) {
        // Loaded again because the first pass left the sources on the last row of the batch.
        left.rows.Load(first + ahead, left.sources);
        bool alone = true;
        for (const uint32_t partner : partners[ahead]) {
          right.rows.Load(partner, right.sources);
          if (!Pass(on)) continue;
          // Set before emit() tests `after`: a pair that WHERE drops has still been a pair, so its
          // left row must not come out alone as well. Candidates that all fail `on` leave the row
          // alone.
          alone = false;
          paired[partner] = true;
          emit(0);
        }
        if (alone && kind != Join::kInner) emit(right.sources);
      }
    }
    // The rows on the right that no left row matched come last, in their own order.
    for (size_t row = 0; kind == Join::kFull && row < paired.size(); ++row) {
      right.rows.Load(row, right.sources);
      if (!paired[row]) emit(left.sources);
    }
    return result;
  }

  Runtime& runtime_;
  Select& select_;
  std::vector<Value> key_;
};

}  // namespace

void CheckResultSize(size_t cells) {
  if (cells > kMostCells) throw Error("the result is too large (is a join condition missing?)");
}

// No more than a result may hold, whatever the table's size.
void Tuples::Reserve(size_t rows) {
  // With four sources, room is made for 7.5 million rows at most. The 1 avoids a division by zero
  // in a SELECT without sources.
  records_.reserve(std::min(rows, kMostCells / std::max<size_t>(sourceCount_, 1)) * kept_.size());
}

Tuples::Tuples(Select& select, SourceSet sources) : sourceCount_(select.sources.size()) {
  for (Source& source : select.sources) {
    if ((source.bit & sources) != 0) kept_.push_back(&source);
  }
}

void Tuples::AddCurrent() {
  // Counts every source of the SELECT, even when this part of the join keeps fewer, and throws
  // before the row is added.
  CheckResultSize(size_ * sourceCount_);
  for (const Source* source : kept_) records_.push_back(source->record);
  ++size_;
}

void Tuples::Load(size_t row, SourceSet sources) const {
  // Records lie row after row in the order of kept_: with two sources, row 5 starts at place 10.
  const uint32_t* record = &records_[row * kept_.size()];
  for (Source* source : kept_) {
    if ((source->bit & sources) != 0) source->record = *record;
    // Also steps past the sources that aren't asked for, to stay in line with kept_.
    ++record;
  }
}

void Tuples::PrefetchRecords(size_t row) const {
  const uint32_t* record = &records_[row * kept_.size()];
  for (const Source* source : kept_) {
    if (*record != Source::kNoRecord && source->table) source->table->Prefetch(*record);
    ++record;
  }
}

Tuples JoinSources(Runtime& runtime, Select& select) {
  Conditions conditions;
  AddAll(conditions, select.where);
  return Joiner(runtime, select).Run(select.from, std::move(conditions)).rows;
}

}  // namespace norvex::sql
