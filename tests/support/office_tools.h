// Judging .docx, .xlsx and RTF files with programs that we did not write.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvex::test {

// For EXPECT_TRUE: the Open XML validator finds no error. scripts/install-validator installs it.
testing::AssertionResult IsValidOpenXml(const std::string& path);
// The same for many files, several at a time.
testing::AssertionResult AreValidOpenXml(const std::vector<std::string>& paths);

// Has LibreOffice print the file to a PDF, whose name it returns: `path` + ".pdf".
std::string ConvertToPdf(const std::string& path);

// The names in a zip file, sorted, and the content of one of them.
std::vector<std::string> ZipMembers(const std::string& path);
std::string ZipMember(const std::string& path, const std::string& name);

}  // namespace norvex::test
