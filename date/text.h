#pragma once

#include <ustring.h>

#include <cstdint>
#include <string>

// The date core's own text helper; the shared ones are in ustring.h.

// A number of 0 .. 99,999,999 in kanji numerals as dates write them: 八, 十, 二十, 三十一, 百二,
// 千八百六十八; 0 is 〇.
std::u16string kanjiNumberText(std::int64_t value);
