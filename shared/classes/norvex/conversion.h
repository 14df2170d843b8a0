#pragma once

#include <functional>
#include <string_view>

#include "shared/classes/norvex/engine/any_file.h"

namespace norvex {

// One conversion as the programs run it: creates the writer, lets `configure` set it up, asks for a table
// when the report opens none, saves, and tells the user what went wrong. Afterwards the current folder is
// what it was, and the search path is the environment variable p_path.
ExitStatus ConvertReport(const Host& host, std::string_view reportPath, ExportFileType fileType,
                         const std::function<void(AnyFile& writer)>& configure);

}  // namespace norvex
