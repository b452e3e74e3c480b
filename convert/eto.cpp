#include "eto.h"

#include "westernyear.h"

namespace {

struct Sign {
    const char16_t *name;
    const char16_t *reading;
};

// The ten stems and twelve branches, each with its Japanese reading.
constexpr Sign stems[] = {{u"甲", u"きのえ"}, {u"乙", u"きのと"}, {u"丙", u"ひのえ"}, {u"丁", u"ひのと"},
    {u"戊", u"つちのえ"}, {u"己", u"つちのと"}, {u"庚", u"かのえ"}, {u"辛", u"かのと"}, {u"壬", u"みずのえ"},
    {u"癸", u"みずのと"}};
constexpr Sign branches[] = {{u"子", u"ね"}, {u"丑", u"うし"}, {u"寅", u"とら"}, {u"卯", u"う"},
    {u"辰", u"たつ"}, {u"巳", u"み"}, {u"午", u"うま"}, {u"未", u"ひつじ"}, {u"申", u"さる"},
    {u"酉", u"とり"}, {u"戌", u"いぬ"}, {u"亥", u"い"}};

} // namespace

QString etoText(qint64 westernYear)
{
    // 西暦4年 was 甲子, the first year of a cycle.
    const qint64 index = ((toYearScale(westernYear) - 4) % 60 + 60) % 60;
    const Sign &stem = stems[index % 10];
    const Sign &branch = branches[index % 12];
    return QStringLiteral("%1%2（%3%4）")
        .arg(QString::fromUtf16(stem.name), QString::fromUtf16(branch.name), QString::fromUtf16(stem.reading),
            QString::fromUtf16(branch.reading));
}
