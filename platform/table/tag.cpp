/*
 * Evaluates index expressions through the tag's work area, and throws an error naming both types
 * when a key cannot be compared with a sample key.
 */
#include "platform/table/tag.h"

#include "platform/text/error.h"

namespace norvex {

Value Tag::Evaluate(const Formula& formula, RecordNumber record) const {
  return area_.EvaluateAt(record, formula, "index expression");
}

void Tag::CheckComparable(const Value& key, const Value& sample) const {
  if (AreComparable(key, sample)) return;
  throw Error("data type mismatch: the key \"{}\" of {} is {}, not {}", info_.keyExpression, area_.Alias(),
              Describe(sample.GetType()), Describe(key.GetType()));
}

}  // namespace norvex
