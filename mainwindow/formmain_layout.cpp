/*
 * Declares the main window as data. formLayout gives the window's own properties and its show and
 * destroy handlers. controlRows gives one row per control: its name, its parent's name, its
 * geometry, a number, its properties and its event handlers. Both tables are function-local
 * statics, built on the first call and kept for the program's life, so the reference and span they
 * return stay valid. Handlers are member pointers into TFormMain, and each parent and focusControl
 * string names a control row, so renaming a control means changing every string that names it.
 */
#include "formmain.h"

using namespace Qt::StringLiterals;
using LayoutForm = TFormMain;
using Row = TControlRow<TFormMain>;

// Start-up (FormShow) and the saving of settings (FormDestroy) are reached through the onShow and
// onDestroy entries here.
const TFormLayout<TFormMain> &TFormMain::formLayout()
{
    // The client area of 465 by 543 fits PageControl1 with margins: 8 + 449 + 8 = 465 across and 8
    // + 529 = 537 down, leaving 6 below.
    static const TFormLayout<TFormMain> layout = {
        .properties = {.name = u"FormMain"_s,
            .caption = u"Nenrin Ver.1.1.3"_s,
            .clientSize = {465, 543},
            .border = TBorderStyle::Single,
            .position = TPosition::Default,
            .visible = true},
        .onShow = &TFormMain::FormShow,
        .onDestroy = &TFormMain::FormDestroy,
    };
    return layout;
}

// In the fourth field, labels and tab sheets carry -1, and every other control carries a number
// unique among its siblings, such as 0, 1 and 2 for TabSheet1's two group boxes and its button.
// Geometry is left, top, width and height; tab sheets give none and result labels give only a
// position. RadioGroup1's items are in the order whose index ChangeWaToSeiNormal hands to
// modernEraOffset, and its start index of 3 selects 平成. The range fields' upper bound of 10 holds
// only until boundEraRanges sets it to the era table's last index.
std::span<const Row> TFormMain::controlRows()
{
    // One row a control, parents before their children. 令和 extends the first tab by one row
    // (23 pixels) below 平成 in both groups.
    static const Row rows[] = {
        {LAYOUT_CONTROL(PageControl1), "FormMain", {8, 8, 449, 529}, 0},
        {LAYOUT_CONTROL(TabNormal), "PageControl1", {}, -1, {.caption = u"現代用"_s}},
        {LAYOUT_CONTROL(GroupBox1), "TabNormal", {8, 16, 233, 264}, 0, {.caption = u"和暦→西暦"_s}},
        {LAYOUT_CONTROL(GroupBox4), "GroupBox1", {16, 24, 201, 160}, 1, {.caption = u"和暦入力"_s}},
        {LAYOUT_CONTROL(RadioGroup1), "GroupBox4", {8, 16, 97, 128}, 0,
            {.caption = u"和暦"_s,
                .items = {u"明治"_s, u"大正"_s, u"昭和"_s, u"平成"_s, u"令和"_s},
                .itemIndex = 3,
                .accessibleName = u"和暦"_s},
            {.onClick = &TFormMain::RadioGroup1Click}},
        {LAYOUT_CONTROL(Label2), "GroupBox4", {112, 16, 12, 12}, -1, {.caption = u"年"_s, .focusControl = "SpinWaYear2"}},
        {LAYOUT_CONTROL(SpinWaYear2), "GroupBox4", {112, 32, 81, 21}, 1,
            {.minValue = 1, .maxValue = 999999, .value = 1, .accessibleName = u"年"_s},
            {.onChange = &TFormMain::SpinWaYear2Change, .onKeyUp = &TFormMain::SpinWaYear2KeyUp}},
        {LAYOUT_CONTROL(Label4), "GroupBox1", {56, 191, 12, 12}, -1, {.caption = u"↓"_s}},
        {LAYOUT_CONTROL(GroupBox3), "GroupBox1", {16, 207, 89, 41}, 0, {.caption = u"西暦"_s}},
        {LAYOUT_CONTROL(resAD), "GroupBox3", {28, 19}, -1, {.accessibleName = u"西暦"_s}},
        {LAYOUT_CONTROL(GroupBox2), "TabNormal", {256, 16, 153, 264}, 1, {.caption = u"西暦→和暦"_s}},
        {LAYOUT_CONTROL(GroupBox5), "GroupBox2", {16, 24, 121, 57}, 0, {.caption = u"西暦入力"_s}},
        {LAYOUT_CONTROL(SpinSeiYear2), "GroupBox5", {16, 20, 89, 21}, 0,
            {.minValue = -999999, .maxValue = 999999, .value = 2000, .accessibleName = u"西暦入力"_s},
            {.onChange = &TFormMain::SpinSeiYear2Change}},
        {LAYOUT_CONTROL(Label5), "GroupBox2", {64, 88, 12, 12}, -1, {.caption = u"↓"_s}},
        {LAYOUT_CONTROL(GroupBox6), "GroupBox2", {16, 104, 121, 144}, 1, {.caption = u"和暦"_s}},
        {LAYOUT_CONTROL(meiji), "GroupBox6", {16, 24, 24, 12}, -1, {.caption = u"明治"_s}},
        {LAYOUT_CONTROL(taisyou), "GroupBox6", {16, 47, 24, 12}, -1, {.caption = u"大正"_s}},
        {LAYOUT_CONTROL(syouwa), "GroupBox6", {16, 70, 24, 12}, -1, {.caption = u"昭和"_s}},
        {LAYOUT_CONTROL(heisei), "GroupBox6", {16, 93, 24, 12}, -1, {.caption = u"平成"_s}},
        {LAYOUT_CONTROL(reiwa), "GroupBox6", {16, 116, 24, 12}, -1, {.caption = u"令和"_s}},
        {LAYOUT_CONTROL(resMeiji), "GroupBox6", {48, 24}, -1, {.accessibleName = u"明治"_s}},
        {LAYOUT_CONTROL(resTaisyou), "GroupBox6", {48, 48}, -1, {.accessibleName = u"大正"_s}},
        {LAYOUT_CONTROL(resSyouwa), "GroupBox6", {48, 72}, -1, {.accessibleName = u"昭和"_s}},
        {LAYOUT_CONTROL(resHeisei), "GroupBox6", {48, 93}, -1, {.accessibleName = u"平成"_s}},
        {LAYOUT_CONTROL(resReiwa), "GroupBox6", {48, 116}, -1, {.accessibleName = u"令和"_s}},
        {LAYOUT_CONTROL(TabSheet1), "PageControl1", {}, -1, {.caption = u"歴史用"_s}},
        {LAYOUT_CONTROL(GroupBox7), "TabSheet1", {8, 16, 417, 217}, 0, {.caption = u"和暦→西暦"_s}},
        {LAYOUT_CONTROL(GroupBox9), "GroupBox7", {16, 24, 385, 129}, 0, {.caption = u"和暦入力"_s}},
        {LAYOUT_CONTROL(Label12), "GroupBox9", {16, 28, 24, 12}, -1, {.caption = u"和暦"_s, .focusControl = "ComboWareki"}},
        {LAYOUT_CONTROL(ComboWareki), "GroupBox9", {48, 24, 321, 20}, 1, {.accessibleName = u"和暦"_s},
            {.onChange = &TFormMain::ComboWarekiChange,
                .onKeyPress = &TFormMain::ComboWarekiKeyPress,
                .onCandidates = &TFormMain::ComboWarekiCandidates}},
        {LAYOUT_CONTROL(Label1), "GroupBox9", {32, 56, 293, 12}, -1,
            {.caption = u"※和暦はテキストボックスに直接記述することもできます。"_s,
                .color = TTextColor::Blue}},
        {LAYOUT_CONTROL(Label11), "GroupBox9", {42, 72, 304, 12}, -1,
            {.caption = u"その場合 記述後に１回「Enter」キーを押し、確定して下さい。"_s,
                .color = TTextColor::Blue}},
        {LAYOUT_CONTROL(Label3), "GroupBox9", {29, 100, 12, 12}, -1, {.caption = u"年"_s, .focusControl = "SpinWaYear"}},
        {LAYOUT_CONTROL(SpinWaYear), "GroupBox9", {48, 96, 81, 21}, 0,
            {.minValue = 1, .maxValue = 999999, .value = 1, .accessibleName = u"年"_s},
            {.onChange = &TFormMain::SpinWaYearChange, .onKeyUp = &TFormMain::SpinWaYearKeyUp}},
        {LAYOUT_CONTROL(Label6), "GroupBox7", {200, 164, 12, 12}, -1, {.caption = u"↓"_s}},
        {LAYOUT_CONTROL(EditWaToSei), "GroupBox7", {16, 184, 385, 20}, 1, {.caption = u"和暦 → 西暦"_s, .accessibleName = u"和暦→西暦"_s}},
        {LAYOUT_CONTROL(GroupBox10), "TabSheet1", {8, 248, 425, 201}, 1, {.caption = u"西暦→和暦"_s}},
        {LAYOUT_CONTROL(GroupBox11), "GroupBox10", {16, 24, 121, 57}, 0, {.caption = u"西暦入力"_s}},
        {LAYOUT_CONTROL(SpinSeiYear), "GroupBox11", {16, 20, 89, 21}, 0,
            {.minValue = -999999, .maxValue = 999999, .value = 2000, .accessibleName = u"西暦入力"_s},
            {.onChange = &TFormMain::SpinSeiYearChange}},
        {LAYOUT_CONTROL(GroupBox12), "GroupBox10", {16, 96, 121, 89}, 2, {.caption = u"和暦表示範囲"_s}},
        {LAYOUT_CONTROL(Label9), "GroupBox12", {16, 24, 12, 12}, -1, {.caption = u"前"_s, .focusControl = "SpinEditBefWaRange"}},
        {LAYOUT_CONTROL(SpinEditBefWaRange), "GroupBox12", {40, 20, 65, 21}, 0,
            {.minValue = 0, .maxValue = 10, .value = 0, .accessibleName = u"前"_s},
            {.onChange = &TFormMain::SpinEditBefWaRangeChange}},
        {LAYOUT_CONTROL(Label10), "GroupBox12", {16, 56, 12, 12}, -1, {.caption = u"後"_s, .focusControl = "SpinEditAftWaRange"}},
        {LAYOUT_CONTROL(SpinEditAftWaRange), "GroupBox12", {40, 52, 65, 21}, 1,
            {.minValue = 0, .maxValue = 10, .value = 0, .accessibleName = u"後"_s},
            {.onChange = &TFormMain::SpinEditAftWaRangeChange}},
        {LAYOUT_CONTROL(Label7), "GroupBox10", {148, 88, 12, 12}, -1, {.caption = u"→"_s}},
        {LAYOUT_CONTROL(Label8), "GroupBox10", {176, 25, 24, 12}, -1, {.caption = u"和暦"_s, .focusControl = "MemoWaList"}},
        {LAYOUT_CONTROL(MemoWaList), "GroupBox10", {176, 41, 233, 144}, 1,
            {.caption = u"ここに和暦の一覧を表示"_s, .accessibleName = u"和暦"_s}},
        {LAYOUT_CONTROL(BtnShowCalData), "TabSheet1", {312, 456, 121, 41}, 2,
            {.caption = u"和暦情報一覧(&I)"_s}, {.onClick = &TFormMain::BtnShowCalDataClick}},
    };
    // The span borrows the static array, so it stays valid after the return, and its length
    // follows the rows: a row added above needs no count changed here.
    return rows;
}
