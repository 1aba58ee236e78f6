#include "services/clock_text.h"

#include <gtest/gtest.h>

namespace qcolor {
namespace {

DateTime At(int year, int month, int day, int hour, int minute, int second) {
  return DateTime{year, month, day, hour, minute, second, 0};
}

// The pictures as the status line uses them; the idle step later turns the blank tens of
// the minutes and seconds into 0.
TEST(ClockTextTest, DateAndTimePictures) {
  struct Case {
    DateTime when;
    std::string text;
  } cases[] = {
      {At(1994, 12, 15, 21, 5, 7), "12/15/94  9: 5: 7pm"},
      {At(1994, 12, 15, 0, 0, 0), "12/15/94 12: 0: 0am"},
      {At(1994, 12, 15, 12, 0, 0), "12/15/94 12: 0: 0pm"},
      {At(2001, 1, 2, 9, 7, 3), "01/02/01  9: 7: 3am"},
      {At(2026, 6, 30, 23, 59, 58), "06/30/26 11:59:58pm"},
      {At(2078, 12, 31, 13, 10, 10), "12/31/78  1:10:10pm"},
      {At(2079, 1, 1, 11, 10, 10), "  /  /   11:10:10am"},  // outside 1900..2078
      {At(1899, 12, 31, 11, 10, 10), "  /  /   11:10:10am"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.when), c.text) << c.text;
}

TEST(ClockTextTest, PictureRules) {
  const DateTime t = At(1994, 3, 4, 15, 6, 7);
  EXPECT_EQ(DateText("yyyy-mm-dd", t), "1994-03-04");
  EXPECT_EQ(DateText("DD.MM.YY", t), " 4. 3.94");
  EXPECT_EQ(TimeText("hh:mm:ss", t), "15:06:07");  // no t: the 24-hour clock
  EXPECT_EQ(TimeText("h:mm", t), "5:06");          // too long: the leftmost digits dropped
  EXPECT_EQ(TimeText("hh:mm te", t), "03:06 pm");
}

}  // namespace
}  // namespace qcolor
