/*
 * Runs the statements of a compiled block, names source lines for messages and finds the routines
 * of a program. A block ends at the first statement that does not answer kNext, and its answer
 * goes up to the caller.
 */
#include "platform/language/program.h"

#include <algorithm>

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/utf8.h"

namespace norvex {

Flow RunBlock(Runtime& runtime, const Block& block) {
  for (const Statement& statement : block) {
    if (const Flow flow = statement(runtime); flow != Flow::kNext) return flow;
  }
  return Flow::kNext;
}

std::string SourceMap::Place(std::string_view name, int line, std::string_view text) const {
  const auto after = std::ranges::upper_bound(pieces, line, {}, &Piece::firstLine);
  if (after == pieces.begin()) return fmt::format("{}, line {} ({})", name, line, Characters(text, 0, 80));
  const Piece& piece = after[-1];
  std::string place = piece.name;
  if (piece.firstNumber > 0) place += fmt::format(", line {}", piece.firstNumber + line - piece.firstLine);
  if (piece.showsText) place += fmt::format(" ({})", Characters(text, 0, 80));
  return place;
}

Routine RoutineOf(const ProgramPtr& program, const std::string& name) {
  const auto found = program->procedures.find(name);
  if (found == program->procedures.end()) throw Error("{}: no procedure {}", program->name, name);
  // The pointer leads into the program, which the Routine keeps alive by sharing it.
  return {program, &found->second};
}

Routine EntryOf(const ProgramPtr& program) {
  const auto found = program->procedures.find(ToUpper(StemOf(program->name)));
  return {program,
          program->main.empty() && found != program->procedures.end() ? &found->second : &program->main};
}

}  // namespace norvex
