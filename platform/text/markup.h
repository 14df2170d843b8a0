// Pieces of XML, HTML and other text formats that must not depend on the locale or be upset by the data.
#pragma once

#include <string>
#include <string_view>

namespace norvex {

// Appends text that is safe in XML content and in a quoted attribute. Characters that XML cannot hold at all
// are left out.
void AppendXmlEscaped(std::string& out, std::string_view text);

// Appends the number with exactly that many decimals (0 to 9), rounded half away from zero.
void AppendFixed(std::string& out, double number, int decimals);

inline constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
std::string ToBase64(std::string_view bytes);

// Whether following the link would run code (javascript:, vbscript:, data:), however a browser would read it.
bool IsScriptLink(std::string_view link);

}  // namespace norvex
