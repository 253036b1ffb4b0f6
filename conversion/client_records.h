#pragma once

#include "platform/text_list.h"

#include <cstdint>
#include <string_view>

namespace conversion {

// Field numbers (from 1) of the columns the client file needs; 0 where the
// header lacks the column.
struct Columns {
    std::int64_t spalte_blz = 0;
    std::int64_t spalte_konto = 0;
    std::int64_t spalte_nachname = 0;
    std::int64_t spalte_strasse = 0;
    std::int64_t spalte_ort = 0;
    std::int64_t spalte_kommentar = 0;

    friend bool operator==(const Columns&, const Columns&) = default;
};

// A header without any ";" has no columns at all.
std::int64_t countHeaderFields(std::string_view header);

// Every field is tested against every name, so the right-most of equal
// names wins, also between the two names of the account number.
Columns findColumns(std::string_view header);

// One "CLIENT" record for each of lines[1..lastLine] whose bank code is not
// "00000000", in line order; lines[0] is the header. Lines past the end of
// `lines` are not read.
platform::TextList buildClientRecords(const platform::TextList& lines, std::int64_t lastLine);

} // namespace conversion
