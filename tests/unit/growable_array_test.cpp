// The growable array the programs keep their lists and texts in.
#include "core/growable_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace corvale {
namespace {

TEST(GrowableArray, KeepsEveryItemInOrderAcrossGrowth) {
  TGrowableArray<std::int32_t> items;
  for (std::int32_t i = 0; i < 1000; ++i) ASSERT_TRUE(items.Push(i));
  const std::int32_t more[] = {-1, -2, -3};
  ASSERT_TRUE(items.Append(more, 3));
  ASSERT_EQ(items.Size(), 1003u);
  EXPECT_GE(items.Room(), items.Size());
  for (std::int32_t i = 0; i < 1000; ++i) ASSERT_EQ(items[i], i);
  EXPECT_EQ(items[1002], -3);

  // Emptied and cut short, it keeps its room for the next fill.
  const std::size_t room = items.Room();
  items.Truncate(2);
  EXPECT_EQ(items.View().size(), 2u);
  EXPECT_EQ(items[1], 1);
  items.Truncate(5);  // never longer than it was
  EXPECT_EQ(items.Size(), 2u);
  items.Clear();
  EXPECT_EQ(items.Size(), 0u);
  EXPECT_EQ(items.Room(), room);
}

TEST(GrowableArray, RefusesWhatNoMemoryCouldHoldAndKeepsWhatItHas) {
  TGrowableArray<std::uint64_t> items;
  ASSERT_TRUE(items.Push(7));
  // Sizes whose bytes overflow: refused before any allocation is tried.
  EXPECT_FALSE(items.Reserve(SIZE_MAX / sizeof(std::uint64_t) + 1));
  EXPECT_FALSE(items.Append(items.Data(), SIZE_MAX));
  ASSERT_EQ(items.Size(), 1u);
  EXPECT_EQ(items[0], 7u);
}

TEST(GrowableArray, WriterInPlaceCountsOnlyWhatFitsTheRoom) {
  TGrowableArray<char> text;
  ASSERT_TRUE(text.Reserve(4));
  const std::size_t room = text.Room();
  text.Data()[0] = 'a';
  text.Extend(1);
  text.Extend(room + 10);  // a writer that claims more than the room
  EXPECT_EQ(text.Size(), room);
}

TEST(GrowableArray, MovedItemsHaveOneOwner) {
  TGrowableArray<std::int32_t> from;
  ASSERT_TRUE(from.Push(1));
  TGrowableArray<std::int32_t> to(static_cast<TGrowableArray<std::int32_t>&&>(from));
  EXPECT_EQ(from.Size(), 0u);
  EXPECT_EQ(from.Data(), nullptr);
  ASSERT_EQ(to.Size(), 1u);
  // Assigned over, the old items are freed (the sanitizer build sees a leak
  // otherwise) and the new ones taken.
  TGrowableArray<std::int32_t> other;
  ASSERT_TRUE(other.Push(2));
  to = static_cast<TGrowableArray<std::int32_t>&&>(other);
  ASSERT_EQ(to.Size(), 1u);
  EXPECT_EQ(to[0], 2);
  EXPECT_EQ(other.Data(), nullptr);
}

}  // namespace
}  // namespace corvale
