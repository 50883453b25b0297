#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ArrayByEnum.h"
#include "EnumConverter.h"
#include "EnumFixtures.h"
#include "ExpectRaises.h"

namespace {

using namespace EnumFixtures;
using BraskCoreLib::ArrayByEnum;
using BraskCoreLib::EnumConverter;

TEST(ArrayByEnumTest, SlotsFollowValueOrderAndAliasesShareOne) {
  ArrayByEnum<Aliased, int> array;
  EXPECT_EQ(array.Length(), 3);
  array.SetValue(0, 10);
  array.SetValue(1, 11);
  array.SetValue(-1, 12);
  EXPECT_EQ(array.GetValue(static_cast<int32_t>(Aliased::Uno)), 11);
  std::vector<int> walked;
  for (int v : array) walked.push_back(v);
  EXPECT_EQ(walked, (std::vector<int>{10, 11, 12}));  // -1 comes last
  EXPECT_RAISES(array.GetValue(2), Sys::KeyNotFoundException, "The given key '2' was not present in the dictionary.");
  EXPECT_RAISES(array.SetValue(5, 1), Sys::KeyNotFoundException,
                "The given key '5' was not present in the dictionary.");
}

TEST(ArrayByEnumTest, AFactoryFillsEachSlotWithItsOwnObject) {
  int calls = 0;
  ArrayByEnum<Aliased, std::shared_ptr<std::vector<int>>> lists([&] {
    ++calls;
    return std::make_shared<std::vector<int>>();
  });
  EXPECT_EQ(calls, 3);
  lists.GetValue(0)->push_back(1);
  EXPECT_TRUE(lists.GetValue(1)->empty());
  EXPECT_NE(lists.GetValue(1), lists.GetValue(-1));

  ArrayByEnum<Aliased, std::shared_ptr<std::vector<int>>> bare;
  EXPECT_EQ(bare.GetValue(1), nullptr);
  bare.InitValues([] { return std::make_shared<std::vector<int>>(1, 7); });
  EXPECT_EQ(*bare.GetValue(-1), std::vector<int>{7});
  EXPECT_RAISES(bare.InitValues(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST(ArrayByEnumTest, TheEnumeratorEndsOnTheDefaultAndResetsToSlotZero) {
  ArrayByEnum<Narrow, int> array;  // slots for 1 and 255
  array.SetValue(1, 4);
  array.SetValue(255, 5);
  auto walk = array.GetEnumerator();
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), 4);
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), 5);
  EXPECT_FALSE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), 0);
  walk.Reset();
  EXPECT_EQ(walk.Current(), 0);  // unchanged until the next advance
  array.SetValue(1, 9);          // slots are read when reached
  ASSERT_TRUE(walk.MoveNext());
  EXPECT_EQ(walk.Current(), 9);
  walk.Dispose();
}

TEST(ArrayByEnumTest, AValueBeyondInt32CannotHaveASlot) {
  EXPECT_RAISES((ArrayByEnum<Wide, int>()), Sys::OverflowException,
                "Value was either too large or too small for an Int32.");
  EXPECT_RAISES((ArrayByEnum<Unsigned32, int>()), Sys::OverflowException,
                "Value was either too large or too small for an Int32.");
}

TEST(EnumConverterTest, KeepsTheLowBitsWithoutAnyTest) {
  EXPECT_EQ(EnumConverter<Aliased>::Convert(1), Aliased::One);
  EXPECT_EQ(EnumConverter<Aliased>::Convert(0x100000005), static_cast<Aliased>(5));
  EXPECT_EQ(EnumConverter<Aliased>::Convert(-1), Aliased::Minus);
  EXPECT_EQ(EnumConverter<Narrow>::Convert(0x1FF), Narrow::High);
  EXPECT_EQ(EnumConverter<Wide>::Convert(0x100000000), Wide::Huge);
}

}  // namespace
