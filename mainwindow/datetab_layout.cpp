/*
 * Layout table of the date tab. Each control has one static row giving its member, its parent by
 * name, and its rectangle as left, top, width and height. The row also holds an order number, the
 * control's properties and the TDateTab handlers bound to its events. formPart and the tests read
 * the same rows through controlRows.
 */
#include "datetab.h"

// Within each parent, the fourth value counts up from 0, and it is -1 on every label, each arrow
// and the page itself. Labels name their focus control by the name string of a row that may come
// later in the table. The spin rows' minValue and maxValue bound only SetValue and the spin steps.
// setField in datetab.cpp writes text, so a parsed day 31 still shows in the 和暦 day field, whose
// bound is 30.
std::span<const TControlRow<TDateTab>> TDateTab::controlRows()
{
    // Local names: the window's own layout file, built in the same unit, has its own.
    using LayoutForm = TDateTab;
    using Row = TControlRow<TDateTab>;
    // One row a control, parents before their children; the tab is the page control's third. The
    // line's note wraps and has room for three lines, the longest message a typed date gives.
    static const Row rows[] = {
        {LAYOUT_CONTROL(TabDate), "PageControl1", {}, -1, {.caption = u"日付"},
            {.onShow = &TDateTab::TabDateShow}},
        {LAYOUT_CONTROL(GroupDateText), "TabDate", {8, 8, 417, 92}, 0, {.caption = u"日付の文字列から"}},
        {LAYOUT_CONTROL(LabelDateText), "GroupDateText", {16, 24, 48, 12}, -1,
            {.caption = u"日付(&D)", .focusControl = "EditDateText"}},
        {LAYOUT_CONTROL(EditDateText), "GroupDateText", {72, 20, 329, 20}, 0, {},
            {.onChange = &TDateTab::EditDateTextChange}},
        {LAYOUT_CONTROL(LabelDateTextNote), "GroupDateText", {16, 48, 385, 12}, -1,
            {.color = TTextColor::Blue, .wordWrap = true}},
        {LAYOUT_CONTROL(GroupDateWa), "TabDate", {8, 106, 417, 195}, 1, {.caption = u"和暦→西暦"}},
        {LAYOUT_CONTROL(LabelDateEra), "GroupDateWa", {16, 28, 48, 12}, -1,
            {.caption = u"和暦(&E)", .focusControl = "ComboDateEra"}},
        {LAYOUT_CONTROL(ComboDateEra), "GroupDateWa", {72, 24, 329, 20}, 0, {},
            {.onChange = &TDateTab::ComboDateEraChange,
                .onKeyPress = &TDateTab::ComboDateEraKeyPress,
                .onCandidates = &TDateTab::ComboDateEraCandidates}},
        {LAYOUT_CONTROL(SpinDateWaYear), "GroupDateWa", {72, 52, 73, 21}, 1,
            {.minValue = 1, .maxValue = 999999, .value = 1}, {.onChange = &TDateTab::SpinDateWaChange}},
        {LAYOUT_CONTROL(LabelDateWaYear), "GroupDateWa", {149, 56, 12, 12}, -1,
            {.caption = u"年", .focusControl = "SpinDateWaYear"}},
        {LAYOUT_CONTROL(SpinDateWaMonth), "GroupDateWa", {168, 52, 49, 21}, 2,
            {.minValue = 1, .maxValue = 12, .value = 1}, {.onChange = &TDateTab::SpinDateWaChange}},
        {LAYOUT_CONTROL(LabelDateWaMonth), "GroupDateWa", {221, 56, 12, 12}, -1,
            {.caption = u"月", .focusControl = "SpinDateWaMonth"}},
        {LAYOUT_CONTROL(SpinDateWaDay), "GroupDateWa", {240, 52, 49, 21}, 3,
            {.minValue = 1, .maxValue = 30, .value = 1}, {.onChange = &TDateTab::SpinDateWaChange}},
        {LAYOUT_CONTROL(LabelDateWaDay), "GroupDateWa", {293, 56, 12, 12}, -1,
            {.caption = u"日", .focusControl = "SpinDateWaDay"}},
        {LAYOUT_CONTROL(CheckDateWaLeap), "GroupDateWa", {316, 54, 85, 17}, 4, {.caption = u"閏月(&L)"},
            {.onClick = &TDateTab::CheckDateWaLeapClick}},
        {LAYOUT_CONTROL(LabelDateWaArrow), "GroupDateWa", {200, 78, 12, 12}, -1, {.caption = u"↓"}},
        {LAYOUT_CONTROL(MemoDateWa), "GroupDateWa", {16, 94, 385, 89}, 5,
            {.readOnly = true, .accessibleName = u"西暦の日付"}},
        {LAYOUT_CONTROL(GroupDateSei), "TabDate", {8, 307, 417, 189}, 2, {.caption = u"西暦→和暦"}},
        {LAYOUT_CONTROL(SpinDateSeiYear), "GroupDateSei", {72, 24, 73, 21}, 0,
            {.minValue = -999999, .maxValue = 999999, .value = 2000},
            {.onChange = &TDateTab::SpinDateSeiChange}},
        {LAYOUT_CONTROL(LabelDateSeiYear), "GroupDateSei", {149, 28, 12, 12}, -1,
            {.caption = u"年", .focusControl = "SpinDateSeiYear"}},
        {LAYOUT_CONTROL(SpinDateSeiMonth), "GroupDateSei", {168, 24, 49, 21}, 1,
            {.minValue = 1, .maxValue = 12, .value = 1}, {.onChange = &TDateTab::SpinDateSeiChange}},
        {LAYOUT_CONTROL(LabelDateSeiMonth), "GroupDateSei", {221, 28, 12, 12}, -1,
            {.caption = u"月", .focusControl = "SpinDateSeiMonth"}},
        {LAYOUT_CONTROL(SpinDateSeiDay), "GroupDateSei", {240, 24, 49, 21}, 2,
            {.minValue = 1, .maxValue = 31, .value = 1}, {.onChange = &TDateTab::SpinDateSeiChange}},
        {LAYOUT_CONTROL(LabelDateSeiDay), "GroupDateSei", {293, 28, 12, 12}, -1,
            {.caption = u"日", .focusControl = "SpinDateSeiDay"}},
        {LAYOUT_CONTROL(CheckDateGregorian), "GroupDateSei", {72, 50, 329, 17}, 3,
            {.caption = u"1582年10月4日以前もグレゴリオ暦で読む(&G)"},
            {.onClick = &TDateTab::CheckDateGregorianClick}},
        {LAYOUT_CONTROL(LabelDateSeiArrow), "GroupDateSei", {200, 72, 12, 12}, -1, {.caption = u"↓"}},
        {LAYOUT_CONTROL(MemoDateSei), "GroupDateSei", {16, 88, 385, 89}, 4,
            {.readOnly = true, .accessibleName = u"和暦の日付"}},
    };
    // The array is static, so the returned span stays valid for the whole run and every call
    // returns the same rows.
    return rows;
}
