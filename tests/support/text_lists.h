#pragma once

// Lists of texts built from and read back into plain strings, so that a
// test states a list as a literal.

#include "platform/text_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

inline platform::TextList listOf(const std::vector<std::string>& texts)
{
    platform::TextList list;
    for (const std::string& text : texts)
        list.append(text);
    return list;
}

inline std::vector<std::string> contents(const platform::TextList& list)
{
    std::vector<std::string> out;
    for (std::int64_t i = 0; i <= list.lastIndex(); ++i)
        out.emplace_back(list.at(i));
    return out;
}

} // namespace fixtures
