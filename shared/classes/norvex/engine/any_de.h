#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "shared/classes/norvex/engine/environment_program.h"

namespace norvex {

class Diagnostics;
class Object;

// The running data environment of a report. It is written out as a program of the report language, which
// opens the report's tables; when it goes, the run time is as it was before.
class AnyDE {
 public:
  AnyDE(Runtime& runtime, Diagnostics& diagnostics, const ReportDefinition& definition,
        std::string_view reportFile);
  ~AnyDE();
  AnyDE(const AnyDE&) = delete;
  AnyDE& operator=(const AnyDE&) = delete;

  // Writes the program and runs it, in a private data session if the report asks for one; that session stays
  // the current one. Throws when the program fails; the tables that it has opened by then stay open.
  void InitDE();

  // False when the program failed, or the data environment's own Init refused.
  bool HasObject() const { return oDE != nullptr; }

  // The folder that was current before the report's own code could change it.
  const std::string& CallersFolder() const { return callersFolder_; }

 private:
  SourceMap DumpDE(const std::string& cDEDefinitionFile) const;
  void ReleaseObject();
  void CloseAbandonedTables();

  Runtime& runtime_;
  Diagnostics& diagnostics_;
  EnvironmentProgram program_;
  std::shared_ptr<Object> oDE;

  int nDataSessionDefaultID;
  std::optional<int> nDataSessionPrivateID;
  int callersArea_;
  int callersCodePage_;
  std::string callersFolder_;
  std::vector<int> openedAreas_;
};

}  // namespace norvex
