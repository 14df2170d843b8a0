#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/classes/norvex/engine/report_definition.h"

namespace norvex {

class Runtime;

// The data-environment records of a report as a program: one class for each cursor and relation, one for the
// data environment that holds them, and the procedure CreateDE, which hands back an object of that class.
class EnvironmentProgram {
 public:
  EnvironmentProgram(const ReportDefinition& definition, std::string_view reportPath, Runtime& runtime);

  bool HasPrivateSession() const { return hasPrivateSession_; }
  std::string Text(std::string_view fileName) const;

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

    std::string& operator[](std::string_view name);
    std::string_view Name() const;
    void Write(std::string& out, std::string_view members = {}) const;
  };

  static Class NewClass(std::string_view base, std::vector<Property> properties);
  void ReadProperties(Class& target, const ReportRecord& record) const;
  void SetDEProperties(const ReportRecord& record);
  void AddCursor(const ReportRecord& record);
  void AddRelation(const ReportRecord& record);

  Runtime& runtime_;
  std::string reportPath_;
  bool hasPrivateSession_ = false;
  Class environment_;
  std::vector<Class> aCursors;
  std::vector<Class> aRelations;
};

}  // namespace norvex
