#include "platform/exceptions.h"
#include "platform/text_list.h"

#include "text_lists.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using platform::TextList;

namespace {

using fixtures::contents;
using fixtures::listOf;

TEST(TextList, NewListIsEmptyWithLastIndexMinusOne)
{
    const TextList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.lastIndex(), -1);
}

TEST(TextList, AppendPutsEachTextAfterTheLast)
{
    const TextList list = listOf({"Kopf", "", "M\xC3\xBCller", std::string("a\0b", 3), ""});
    EXPECT_EQ(list.lastIndex(), 4);
    EXPECT_EQ(contents(list),
              (std::vector<std::string>{"Kopf", "", "M\xC3\xBCller", std::string("a\0b", 3), ""}));
}

TEST(TextList, OnlyEmptyTextsAreStillElements)
{
    const TextList list = listOf({"", "", ""});
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(list.lastIndex(), 2);
    EXPECT_EQ(list.at(1), "");
}

TEST(TextList, RemoveAllEmptiesAndTheListCanBeFilledAgain)
{
    TextList list = listOf({"eins", "zwei", "drei"});
    list.removeAll();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.lastIndex(), -1);
    EXPECT_THROW((void)list.at(0), platform::OutOfBoundsException);
    list.append("neu");
    EXPECT_EQ(contents(list), std::vector<std::string>{"neu"});
}

// The texts share one block that moves when it grows; every text must survive
// the moves, also past the sizes where the block is handled differently.
TEST(TextList, TextsSurviveTheBlockGrowing)
{
    TextList list;
    std::vector<std::string> expected;
    std::size_t bytes = 0;
    for (int i = 0; bytes < (std::size_t{12} << 20); ++i) {
        std::string t = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x') + ";";
        bytes += t.size();
        list.append(t);
        expected.push_back(std::move(t));
    }
    ASSERT_EQ(list.lastIndex(), static_cast<std::int64_t>(expected.size()) - 1);
    EXPECT_EQ(list.totalBytes(), bytes);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list.at(static_cast<std::int64_t>(i)), expected[i]) << "element " << i;
}

TEST(TextList, OneTextLargerThanTheBlock)
{
    TextList list = listOf({"vorher"});
    const std::string big(std::size_t{5} << 20, 'z');
    list.append(big);
    list.append("nachher");
    EXPECT_EQ(list.at(0), "vorher");
    EXPECT_EQ(list.at(1), big);
    EXPECT_EQ(list.at(2), "nachher");
}

TEST(TextList, ReserveKeepsTheTexts)
{
    TextList list = listOf({"a", "b"});
    list.reserve(std::size_t{8} << 20);
    list.append("c");
    list.reserve(1); // smaller than what is there: a hint, nothing lost
    EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextList, MovedToListHoldsTheTexts)
{
    TextList source = listOf({"a", "b"});
    TextList target(std::move(source));
    EXPECT_EQ(contents(target), (std::vector<std::string>{"a", "b"}));

    TextList assigned = listOf({"alt"});
    assigned = std::move(target);
    EXPECT_EQ(contents(assigned), (std::vector<std::string>{"a", "b"}));
}

// A list that was moved from is empty and can be used again, as the
// standard containers can.
TEST(TextList, MovedFromListIsEmptyAndUsable)
{
    TextList source = listOf({"eins", "zwei"});
    TextList target(std::move(source));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.totalBytes(), 0u);
    source.append("drei");
    EXPECT_EQ(contents(source), std::vector<std::string>{"drei"});

    TextList other = listOf({"vier"});
    target = std::move(other);
    EXPECT_TRUE(other.empty());
    other.append("f\xC3\xBCnf");
    EXPECT_EQ(contents(other), std::vector<std::string>{"f\xC3\xBCnf"});
    EXPECT_EQ(contents(target), std::vector<std::string>{"vier"});
}

// Room that no block can hold is refused at once, as any lack of memory is,
// and the list stays as it was. Growing by doubling must not run past the
// largest size, where a doubled size would wrap to 0 and never reach the
// request.
struct ImpossibleRoomRow {
    friend void PrintTo(const ImpossibleRoomRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::size_t bytes;
};

class TextListImpossibleRoom : public testing::TestWithParam<ImpossibleRoomRow> {};

TEST_P(TextListImpossibleRoom, IsRefusedAndTheListStaysUsable)
{
    TextList list = listOf({"a", "b"});
    EXPECT_THROW(list.reserve(GetParam().bytes), std::bad_alloc);
    list.append("c");
    EXPECT_EQ(contents(list), (std::vector<std::string>{"a", "b", "c"}));
}

constexpr std::size_t kLargestSize = std::numeric_limits<std::size_t>::max();
constexpr auto kLargestObject = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());

INSTANTIATE_TEST_SUITE_P(
    Rows, TextListImpossibleRoom,
    testing::Values(
        ImpossibleRoomRow{"JustAboveHalfTheLargestSize", kLargestSize / 2 + 1},
        // What the lines of a file of 2^63 - 1 bytes would take.
        ImpossibleRoomRow{"ForAFileOfTheLargestFileSize", kLargestObject + kLargestObject / 16},
        ImpossibleRoomRow{"TheLargestSize", kLargestSize},
        // Representable, so the system is asked, and it declines.
        ImpossibleRoomRow{"TheLargestObject", kLargestObject},
        ImpossibleRoomRow{"JustAboveHalfTheLargestObject", kLargestObject / 2 + 1}),
    [](const testing::TestParamInfo<ImpossibleRoomRow>& info) { return info.param.name; });

struct IndexRow {
    friend void PrintTo(const IndexRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::vector<std::string> texts;
    std::int64_t index;
};

class TextListOutOfRange : public testing::TestWithParam<IndexRow> {};

TEST_P(TextListOutOfRange, RaisesOutOfBounds)
{
    const TextList list = listOf(GetParam().texts);
    try {
        (void)list.at(GetParam().index);
        FAIL() << "no exception";
    } catch (const platform::OutOfBoundsException& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(GetParam().index)), std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextListOutOfRange,
    testing::Values(IndexRow{"EmptyListIndexZero", {}, 0},
                    IndexRow{"MinusOne", {"a"}, -1},
                    IndexRow{"OnePastTheLast", {"a", "b", "c"}, 3},
                    IndexRow{"FarPastTheLast", {"a"}, std::numeric_limits<std::int64_t>::max()},
                    IndexRow{"MostNegative", {"a"}, std::numeric_limits<std::int64_t>::min()}),
    [](const testing::TestParamInfo<IndexRow>& info) { return info.param.name; });

} // namespace
