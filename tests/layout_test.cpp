// The layout tables' self-check: the program's two forms pass it, and each kind of mistake in a
// table is reported naming its row.

#include "eralist.h"

#include <layout.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A small form of its own, built from whatever rows a case gives.
struct TProbeControls {
    TPageControl *Pages = nullptr;
    TTabSheet *Sheet = nullptr;
    TLabel *YearLabel = nullptr;
    TSpinEdit *Year = nullptr;
    TComboBox *Picker = nullptr;
};

class TProbeForm : public TForm, public TProbeControls {
public:
    explicit TProbeForm(std::span<const TControlRow<TProbeForm>> rows)
    {
        static const TFormLayout<TProbeForm> layout = {
            .properties = {.name = u"Probe", .caption = u"Probe", .clientSize = {300, 200}, .visible = true}};
        buildForm(*this, static_cast<const TProbeControls &>(*this), layout, rows);
    }
    // A control member declared outside the control list, as a slip would.
    TLabel *Stray = nullptr;
};

using LayoutForm = TProbeForm;
using Rows = std::vector<TControlRow<TProbeForm>>;

const Rows goodRows = {
    {LAYOUT_CONTROL(Pages), "Probe", {8, 8, 280, 180}, 0},
    {LAYOUT_CONTROL(Sheet), "Pages", {}, -1, {.caption = u"頁"}},
    {LAYOUT_CONTROL(YearLabel), "Sheet", {8, 12, 12, 12}, -1, {.caption = u"年", .focusControl = "Year"}},
    {LAYOUT_CONTROL(Year), "Sheet", {24, 8, 80, 21}, 0, {.minValue = 1, .maxValue = 99, .value = 1}},
    {LAYOUT_CONTROL(Picker), "Sheet", {24, 40, 120, 20}, 1},
};

// The message of the error that building the form from these rows raises; empty for none.
std::string buildError(const Rows &rows)
{
    try {
        TProbeForm form(rows);
    } catch (const std::logic_error &error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(LayoutCheck, SoundTableBuildsEveryControl)
{
    EXPECT_EQ(buildError(goodRows), "");
    TProbeForm form(goodRows);
    EXPECT_TRUE(form.Pages && form.Sheet && form.YearLabel && form.Year && form.Picker);
}

TEST(LayoutCheck, EachMistakeIsReportedNamingItsRow)
{
    const struct {
        const char *name;
        std::function<void(Rows &)> breakRows;
        const char *reported;
    } cases[] = {
        {"duplicate name", [](Rows &r) { r[4].name = "Year"; },
            "Probe, row 5 (Year): the name is taken by row 4 (Year)"},
        {"the form's name", [](Rows &r) { r[0].name = "Probe"; }, "row 1 (Probe): the name is the form's"},
        {"parent after its child", [](Rows &r) { std::swap(r[1], r[2]); },
            "row 2 (YearLabel): its parent comes after it, in row 3 (Sheet)"},
        {"unknown parent", [](Rows &r) { r[3].parent = "Nowhere"; },
            "row 4 (Year): its parent Nowhere is no row of the form"},
        {"its own parent", [](Rows &r) { r[2].parent = "YearLabel"; },
            "row 3 (YearLabel): its parent comes after it, in row 3 (YearLabel)"},
        {"duplicate tab order", [](Rows &r) { r[4].tabOrder = 0; },
            "row 5 (Picker): tab order 0 in Sheet is taken by row 4 (Year)"},
        {"unbound member", [](Rows &r) { r.erase(r.begin() + 2); },
            "no row binds the control member after Sheet (member 3 of 5 in the control list)"},
        {"unbound first member", [](Rows &r) { r[0].member = &TProbeForm::Stray, r[0].name = "Stray"; },
            "no row binds the first control member"},
        {"member bound twice", [](Rows &r) { r[4].member = &TProbeForm::Year; },
            "row 5 (Picker): its member is bound by row 4 (Year) too"},
        {"first row's member bound twice", [](Rows &r) { r[4].member = &TProbeForm::Pages; },
            "row 5 (Picker): its member is bound by row 1 (Pages) too"},
        {"member outside the control list",
            [](Rows &r) {
                r.push_back({LAYOUT_CONTROL(Stray), "Sheet", {}});
            },
            "row 6 (Stray): its member is not in the form's control list"},
        {"items on a combo box", [](Rows &r) { r[4].settings.items = {u"明治"}; },
            "row 5 (Picker): a TComboBox takes no .items"},
        {"caption on a page control", [](Rows &r) { r[0].settings.caption = u"頁"; },
            "row 1 (Pages): a TPageControl takes no .caption"},
        {"check mark on a spin field", [](Rows &r) { r[3].settings.checked = true; },
            "row 4 (Year): a TSpinEdit takes no .checked"},
        {"label naming no control", [](Rows &r) { r[2].settings.focusControl = "Nothing"; },
            "row 3 (YearLabel): the control it names, Nothing, is no row of the form"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = goodRows;
        c.breakRows(rows);
        const std::string error = buildError(rows);
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    }
}

TEST(LayoutCheck, EveryMistakeOfATableIsReportedAtOnce)
{
    Rows rows = goodRows;
    rows[4].tabOrder = 0;
    rows[0].settings.caption = u"頁";
    const std::string error = buildError(rows);
    EXPECT_NE(error.find("row 1 (Pages)"), std::string::npos) << error;
    EXPECT_NE(error.find("row 5 (Picker)"), std::string::npos) << error;
}

namespace {

// A part of the probe form with controls and handlers of its own: a second page.
struct TProbePartControls {
    TTabSheet *PartSheet = nullptr;
    TLabel *PartLabel = nullptr;
    TCheckBox *PartBox = nullptr;
};

class TProbePart : public TProbePartControls {
public:
    void PartBoxClick() { ++clicks; }
    // Its page's OnShow: the part's controls exist by then.
    void PartSheetShow() { builtWhenShown.push_back(PartBox != nullptr); }
    int clicks = 0;
    std::vector<bool> builtWhenShown;
};

using PartRows = std::vector<TControlRow<TProbePart>>;

PartRows goodPartRows()
{
    using LayoutForm = TProbePart;
    return {
        {LAYOUT_CONTROL(PartSheet), "Pages", {}, -1, {.caption = u"二"},
            {.onShow = &TProbePart::PartSheetShow}},
        // A part's label may name a control of the form, as here the form's year field.
        {LAYOUT_CONTROL(PartLabel), "PartSheet", {8, 12, 40, 12}, -1,
            {.caption = u"年", .focusControl = "Year"}},
        {LAYOUT_CONTROL(PartBox), "PartSheet", {8, 40, 80, 17}, 0, {.caption = u"閏"},
            {.onClick = &TProbePart::PartBoxClick}},
    };
}

class TProbeFormWithPart : public TForm, public TProbeControls {
public:
    TProbeFormWithPart(TProbePart &part, const PartRows &partRows, bool buildWhenShown = false)
    {
        static const TFormLayout<TProbeFormWithPart> layout = {
            .properties = {.name = u"Probe", .caption = u"Probe", .clientSize = {300, 200}, .visible = true}};
        using LayoutForm = TProbeFormWithPart;
        static const TControlRow<TProbeFormWithPart> rows[] = {
            {LAYOUT_CONTROL(Pages), "Probe", {8, 8, 280, 180}, 0},
            {LAYOUT_CONTROL(Sheet), "Pages", {}, -1, {.caption = u"頁"}},
            {LAYOUT_CONTROL(YearLabel), "Sheet", {8, 12, 12, 12}, -1,
                {.caption = u"年", .focusControl = "Year"}},
            {LAYOUT_CONTROL(Year), "Sheet", {24, 8, 80, 21}, 0, {.minValue = 1, .maxValue = 99, .value = 1}},
            {LAYOUT_CONTROL(Picker), "Sheet", {24, 40, 120, 20}, 1},
        };
        buildForm(*this, static_cast<const TProbeControls &>(*this), layout,
            std::span<const TControlRow<TProbeFormWithPart>>(rows),
            TFormPart<TProbePart, TProbePartControls> {part, part, partRows, buildWhenShown});
    }
};

std::string buildErrorWithPart(const PartRows &rows)
{
    TProbePart part;
    try {
        TProbeFormWithPart form(part, rows);
    } catch (const std::logic_error &error) {
        return error.what();
    }
    return {};
}

} // namespace

// A part's rows are built into the form with the form's own, its handlers are the part's, and
// the check covers the form and its parts as one table.
TEST(LayoutCheck, APartIsBuiltAndCheckedWithItsForm)
{
    TProbePart part;
    TProbeFormWithPart form(part, goodPartRows());
    ASSERT_TRUE(part.PartSheet && part.PartLabel && part.PartBox);
    EXPECT_EQ(form.Pages->PageCount(), 2);
    EXPECT_EQ(form.findControl(u"PartBox"), part.PartBox);

    const struct {
        const char *name;
        std::function<void(PartRows &)> breakRows;
        const char *reported;
    } cases[] = {
        {"a name that the form has", [](PartRows &r) { r[2].name = "Year"; },
            "row 8 (Year): the name is taken"},
        {"an unknown parent", [](PartRows &r) { r[0].parent = "Nowhere"; }, "row 6 (PartSheet)"},
        {"a part member left unbound", [](PartRows &r) { r.pop_back(); },
            "no row binds the control member after PartLabel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PartRows rows = goodPartRows();
        c.breakRows(rows);
        const std::string error = buildErrorWithPart(rows);
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    }
}

// A part built when shown has its page at once and the rest at the page's first showing, before
// the page's own OnShow; the window's tab order then takes in the new controls.
TEST(LayoutCheck, APartBuiltWhenShownBuildsAtItsPagesFirstShowing)
{
    TProbePart part;
    // The rows outlive the form, as a layout's static rows do: the page builds from them later.
    const PartRows rows = goodPartRows();
    TProbeFormWithPart form(part, rows, true);
    ASSERT_TRUE(part.PartSheet);
    EXPECT_FALSE(part.PartLabel || part.PartBox);
    EXPECT_EQ(form.Pages->PageCount(), 2);
    form.Pages->SetActivePageIndex(1);
    ASSERT_TRUE(part.PartLabel && part.PartBox);
    form.Pages->SetActivePageIndex(0);
    form.Pages->SetActivePageIndex(1);
    EXPECT_EQ(part.builtWhenShown, (std::vector<bool> {true, true}));
    const std::vector<TControl *> chain = tabChain(u"Probe",
        {{form.Pages, u"Probe", 0}, {form.Sheet, u"Pages", -1}, {form.Year, u"Sheet", 0},
            {form.Picker, u"Sheet", 1}, {part.PartSheet, u"Pages", -1}, {part.PartBox, u"PartSheet", 0}});
    EXPECT_EQ(chain, (std::vector<TControl *> {form.Pages, form.Year, form.Picker, part.PartBox}));
    EXPECT_EQ(form.findControl(u"PartBox"), part.PartBox);
}

class ProgramLayouts : public EraListTest { };

TEST_F(ProgramLayouts, BothFormsPassTheCheck)
{
    // The era list window checks its table when it is created, and builds it on its first showing.
    EXPECT_NO_THROW(startWith({u"1868,明治,めいじ"_s}));
    EXPECT_NO_THROW(openList());
    EXPECT_TRUE(grid);
    EXPECT_EQ(errors, QStringList());
}
