#pragma once
// Text for an HTML page, safe both between tags and in a quoted attribute:
// '&', '<', '>', '"' and '\'' as character references; control characters
// (U+0000 to U+001F, U+007F, U+0080 to U+009F), which a browser would show
// as nothing, a break or a box, made visible as the program's messages write
// them: \t, \n, \r, \b, \f, and \u00XX for the others, in ASCII, so that
// every font shows them; and bytes that are not UTF-8 as U+FFFD, one for each
// maximal part of a broken character. Everything else, '\' too, passes as
// it is.

#include <string>
#include <string_view>

namespace ReferenceHost {

void AppendHtmlText(std::string& out, std::string_view text);
std::string HtmlText(std::string_view text);

}  // namespace ReferenceHost
