#include "text.h"

std::u16string kanjiNumberText(std::int64_t value)
{
    static constexpr char16_t digits[] = u"〇一二三四五六七八九";
    if (value <= 0 || value > 99'999'999)
        return value == 0 ? std::u16string(1, digits[0]) : decimalText(value);
    // 万 groups of four digits, each written with 千 百 十; a 1 before 十 百 千 is not written.
    const auto group = [&](std::int64_t n) {
        static constexpr char16_t units[] = {u'千', u'百', u'十'};
        std::u16string text;
        int scale = 1000;
        for (const char16_t unit : units) {
            const std::int64_t d = n / scale % 10;
            if (d > 1)
                text += digits[d];
            if (d > 0)
                text += unit;
            scale /= 10;
        }
        if (n % 10 > 0)
            text += digits[n % 10];
        return text;
    };
    std::u16string text;
    if (value >= 10'000)
        text = group(value / 10'000) + u'万';
    return text + group(value % 10'000);
}
