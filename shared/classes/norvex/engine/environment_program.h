#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/language/program.h"
#include "shared/classes/norvex/engine/report_definition.h"

namespace norvex {

class Runtime;

// A program and what its lines stand for in the report.
struct Listing {
  std::string text;
  SourceMap map;
};

// The data-environment records of a report as a program: one class for each cursor and relation, one for the
// data environment that holds them, and the procedure CreateDE, which hands back an object of that class.
// Its lines are named as the designer knows them: "Init, line 3", "Cursor1.BeforeOpenTables, line 1", and
// its code takes the report for its own file.
class EnvironmentProgram {
 public:
  EnvironmentProgram(const ReportDefinition& definition, std::string_view reportFile, Runtime& runtime);

  bool HasPrivateSession() const { return hasPrivateSession_; }
  Listing Text(std::string_view fileName) const;
  // With the names of the classes, which mean nothing to the designer, replaced by those that he gave.
  std::string AsWritten(std::string message) const;

 private:
  struct Property {
    std::string_view name;
    std::string value;  // a text is quoted when it is written; anything else stands as the report gives it
    bool isText = true;
  };

  struct Class {
    std::string_view base;
    std::vector<Property> properties;  // in the order of writing
    std::string cClassName;
    std::string cProcedures;
    std::string member;  // its name as the designer wrote it; empty for the data environment

    std::string& operator[](std::string_view name);
    std::string_view Name() const;
    std::string Named(std::string_view part) const;  // "Cursor1.Init", or "Init" for the data environment
  };

  class Lines;
  void Write(Lines& out, const Class& source, bool isEnvironment = false) const;
  static void WriteCode(Lines& out, const Class& source, bool opensTables);

  static Class NewClass(std::string_view base, std::vector<Property> properties);
  void ReadProperties(Class& target, const ReportRecord& record) const;
  void SetDEProperties(const ReportRecord& record);
  void AddCursor(const ReportRecord& record);
  void AddRelation(const ReportRecord& record);

  Runtime& runtime_;
  std::string reportFile_;
  std::string reportPath_;
  std::string writtenName_;  // that of the data environment
  bool hasPrivateSession_ = false;
  Class environment_;
  std::vector<Class> aCursors;
  std::vector<Class> aRelations;
};

}  // namespace norvex
