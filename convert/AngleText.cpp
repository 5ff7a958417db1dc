#include "convert/AngleText.h"

#include <boost/algorithm/string/erase.hpp>
#include <boost/algorithm/string/replace.hpp>

std::wstring NormalizeAngleText(const std::wstring& field) {
    std::wstring text = boost::algorithm::erase_all_copy(field, L" ");
    boost::algorithm::erase_all(text, L"\"");
    boost::algorithm::replace_all(text, L"\u00B0", L".");
    boost::algorithm::replace_all(text, L"`", L".");
    return text;
}
