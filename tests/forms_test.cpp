// The forms without a toolkit: the arithmetic of places and anchors, the tab order, the rule by
// which handlers run, and what the controls decide themselves (which writes fire events, the
// spin field's bounds, the memo's batches, the candidate list), on the front end for tests.

#include "fakefrontend.h"

#include <application.h>
#include <exceptions.h>
#include <layout.h>
#include <savedialog.h>

#include <climits>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// SCOPED_TRACE takes narrow text, so UTF-16 case names go through UTF-8 first.
std::string utf8(std::u16string_view text)
{
    return toUtf8(text);
}

} // namespace

// Margins come from the parent size at the start: right = 499 − (8 + 334) = 157 and bottom = 387 −
// (24 + 353) = 10. With the parent grown to 600 x 400, a control anchored on both sides keeps both
// distances, so its width becomes 600 − 8 − 157 = 435. Anchored on the right only, it moves to x =
// 600 − 157 − 334 = 109 and keeps its width, and with neither left nor right its x stays 8.
TEST(Geometry, AnchoredControlsKeepTheirDistancesToTheAnchoredEdges)
{
    // A control at 8,24 of 334 x 353 in a parent of 499 x 387, which grows to 600 x 400.
    const TRect start {8, 24, 334, 353};
    const TSize parent {499, 387}, grown {600, 400};
    const struct {
        const char *name;
        TAnchors anchors;
        TRect after;
    } cases[] = {
        {"left and top", akLeft | akTop, start},
        {"all four stretch", akLeft | akTop | akRight | akBottom, {8, 24, 435, 366}},
        {"right moves", akTop | akRight, {109, 24, 334, 353}},
        {"right and bottom move", akRight | akBottom, {109, 37, 334, 353}},
        {"left and right stretch across", akLeft | akRight, {8, 24, 435, 353}},
        {"bottom alone moves down", akBottom, {8, 37, 334, 353}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TAnchorMargins margins = anchorMargins(start, parent);
        EXPECT_EQ(margins.right, 157);
        EXPECT_EQ(margins.bottom, 10);
        EXPECT_EQ(anchoredBounds(start, c.anchors, margins, grown), c.after);
        // Back to the first size, the control is where it began.
        EXPECT_EQ(
            anchoredBounds(anchoredBounds(start, c.anchors, margins, grown), c.anchors, margins, parent),
            start);
    }
}

// In the first case the frame is centred on the owner, so x = 100 + (473 − 507) / 2 = 83 and y =
// 100 + (570 − 414) / 2 = 178. It is then pushed inside the work area, not the whole screen: 1040
// − 414 = 626 keeps it above the panel, and 1920 − 507 = 1413 keeps it inside on the right. An
// owner at 1700 has its centre at about 1936, on the right screen, so x is pushed from 1683 to
// that screen's left edge, 1920.
TEST(Geometry, AWindowOpensCentredOverItsOwnerInsideTheWorkArea)
{
    const TScreen left {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
    const TScreen right {{1920, 0, 1280, 1024}, {1920, 30, 1280, 994}};
    const std::vector<TScreen> both {left, right};
    const struct {
        const char *name;
        TRect frame;
        TRect owner;
        std::vector<TScreen> screens;
        TPoint place;
    } cases[] = {
        {"centred", {0, 0, 507, 414}, {100, 100, 473, 570}, {left}, {83, 178}},
        {"odd sizes round to the left and top", {0, 0, 100, 100}, {0, 0, 201, 201}, {left}, {51, 51}},
        {"kept off the bottom panel", {0, 0, 507, 414}, {100, 800, 473, 570}, {left}, {83, 626}},
        {"kept inside on the right", {0, 0, 507, 414}, {1700, 100, 473, 570}, {left}, {1413, 178}},
        {"kept inside on the left and top", {0, 0, 507, 414}, {-400, -300, 473, 570}, {left}, {0, 0}},
        {"larger than the work area: left and top edges inside", {0, 0, 2000, 1200}, {100, 100, 473, 570},
            {left}, {0, 0}},
        {"on the screen under its centre", {0, 0, 507, 414}, {2000, 500, 473, 570}, both, {1983, 578}},
        {"the screen under the centre, not the owner's", {0, 0, 507, 414}, {1700, 100, 473, 570}, both,
            {1920, 178}},
        {"centre off every screen: the one that shows most of it", {0, 0, 507, 414}, {1700, 900, 473, 570},
            both, {1413, 626}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeOverOwner(c.frame, c.owner, c.screens, 0), c.place);
    }
}

// The screen is the one under the frame's centre. With the centre off every screen, it is the one
// that shows most of the frame, ties going to the first. Only if no screen shows any of the frame
// does the index given as the last argument decide.
TEST(Geometry, TheScreenUnderAFrameOffEveryScreenIsTheOwnersWhenNoneShowsIt)
{
    const std::vector<TScreen> screens {
        {{0, 0, 100, 100}, {0, 0, 100, 100}}, {{100, 0, 100, 100}, {100, 0, 100, 100}}};
    // Nothing of 500 to 510 lies on either screen, so the last argument, 1, decides.
    EXPECT_EQ(screenUnder({500, 500, 10, 10}, screens, 1), 1u);
    EXPECT_EQ(screenUnder({95, 0, 20, 10}, screens, 0), 1u); // its centre is on the second
    EXPECT_EQ(screenUnder({50, 80, 100, 100}, screens, 1), 0u); // as much on each: the first
    // Spanning 60 to 160, the frame has 40 pixels on the first screen and 60 on the second, and
    // its centre, 110, is on the second.
    EXPECT_EQ(screenUnder({60, 80, 100, 100}, screens, 0), 1u);
    EXPECT_EQ(screenUnder({-20, 0, 30, 10}, screens, 1), 0u); // only the first shows a part
}

namespace {

// Every test makes its controls with the front end for tests, and reports errors into a list.
class Forms : public ::testing::Test {
protected:
    // The fake front end is installed before any control is made, and errors that would be shown
    // to the user are collected in errors for the tests to compare.
    Forms()
    {
        useFrontEnd(&fake);
        TApplication::overrideErrorReport(
            [this](const std::u16string &message) { errors.push_back(message); });
    }
    // The application is deleted first, so the forms it created are destroyed while the fake front
    // end and the error capture are still in place. Both are then cleared, and the next test
    // starts without them.
    ~Forms() override
    {
        delete Application;
        Application = nullptr;
        TApplication::overrideErrorReport({});
        useFrontEnd(nullptr);
    }
    // Only the tests that need an application make one; the destructor deletes it through the same
    // global pointer.
    void startApplication() { Application = new TApplication; }

    FakeFrontEnd fake;
    std::vector<std::u16string> errors;
};

// The control pointers start null and are set when the controls are built, so a form whose
// controls are not built yet shows null here.
struct TProbeControls {
    TGroupBox *Outer = nullptr;
    TEdit *First = nullptr;
    TGroupBox *Inner = nullptr;
    TEdit *Deep = nullptr;
    TCheckBox *Second = nullptr;
    TLabel *Caption = nullptr;
    TEdit *Third = nullptr;
    TSpinEdit *Spin = nullptr;
    TComboBox *Combo = nullptr;
    TMemo *Memo = nullptr;
    TButton *Button = nullptr;
};

// Deriving from the pointer block lets buildForm receive exactly that block, through the
// static_cast below, alongside the form itself.
class TProbeForm : public TForm, public TProbeControls {
public:
    explicit TProbeForm(std::span<const TControlRow<TProbeForm>> rows, bool visible = true)
    {
        // The two static layouts differ in visibility: a visible form builds its controls at once,
        // and a hidden one leaves them unbuilt until ensureControls runs, as the hidden-form test
        // checks.
        static const TFormLayout<TProbeForm> shown = {.properties = {.name = u"Probe",
                                                          .clientSize = {300, 200},
                                                          .border = TBorderStyle::Sizeable,
                                                          .visible = true}};
        static const TFormLayout<TProbeForm> hidden
            = {.properties = {.name = u"Probe", .clientSize = {300, 200}}};
        buildForm(*this, static_cast<const TProbeControls &>(*this), visible ? shown : hidden, rows);
    }
};

using LayoutForm = TProbeForm;
using Row = TControlRow<TProbeForm>;

// Tab orders out of row order, a container that is no tab stop itself, and two boxes nested.
const std::vector<Row> probeRows = {
    {LAYOUT_CONTROL(Outer), "Probe", {8, 8, 200, 100}, 1, {.anchors = akLeft | akTop | akRight | akBottom}},
    {LAYOUT_CONTROL(First), "Outer", {8, 8, 80, 20}, 1},
    {LAYOUT_CONTROL(Inner), "Outer", {8, 40, 100, 50}, 0, {.anchors = akRight | akBottom}},
    {LAYOUT_CONTROL(Deep), "Inner", {8, 8, 40, 20}, 0},
    {LAYOUT_CONTROL(Second), "Probe", {220, 8, 60, 20}, 0},
    {LAYOUT_CONTROL(Caption), "Probe", {220, 40, 0, 0}, -1, {.caption = u"名前", .focusControl = "Third"}},
    {LAYOUT_CONTROL(Third), "Probe", {220, 60, 60, 20}, 2},
    {LAYOUT_CONTROL(Spin), "Probe", {220, 90, 60, 20}, -1, {.minValue = 1, .maxValue = 999, .value = 1}},
    {LAYOUT_CONTROL(Combo), "Probe", {8, 120, 120, 20}, 3},
    {LAYOUT_CONTROL(Memo), "Probe", {8, 150, 120, 40}, 4, {.caption = u"最初の行"}},
    {LAYOUT_CONTROL(Button), "Probe", {220, 150, 60, 30}, 5, {.caption = u"押す"}},
};

// Turns the fake peers of a tab chain into their control names; a peer of any other kind becomes
// "?" so that it still shows in a failed comparison.
std::vector<std::u16string> namesOf(const std::vector<TControlPeer *> &chain)
{
    std::vector<std::u16string> names;
    for (TControlPeer *peer : chain) {
        if (auto *edit = dynamic_cast<FakeEditPeer *>(peer))
            names.push_back(edit->name);
        else if (auto *caption = dynamic_cast<FakeCaptionPeer *>(peer))
            names.push_back(caption->name);
        else if (auto *combo = dynamic_cast<FakeComboBoxPeer *>(peer))
            names.push_back(combo->name);
        else if (auto *memo = dynamic_cast<FakeMemoPeer *>(peer))
            names.push_back(memo->name);
        else
            names.push_back(u"?");
    }
    return names;
}

// The reference dynamic_cast throws std::bad_cast if the peer is not the fake one, which fails the
// test at once.
FakeFormPeer &formPeer(const TForm &form)
{
    return dynamic_cast<FakeFormPeer &>(form.peer());
}

// The same checked cast for a control's peer, with the fake peer type chosen by the caller.
template <class Peer> Peer &fakeOf(const TControl *control)
{
    return dynamic_cast<Peer &>(control->peer());
}

} // namespace

// Within each parent, tab order 0 comes before 1, and a container's children follow it before its
// next sibling. That gives Second (0), then Outer (1) with Inner (0) and its Deep before First
// (1), then Third (2) and on. Controls with order −1, the label and the spin field, are left out.
TEST_F(Forms, TabWalksEachParentByOrderAndAContainerInItsPlace)
{
    TProbeForm form(probeRows);
    EXPECT_EQ(namesOf(formPeer(form).chain),
        (std::vector<std::u16string> {
            u"Second", u"Outer", u"Inner", u"Deep", u"First", u"Third", u"Combo", u"Memo", u"Button"}));
    // The label names its control, and sized itself.
    EXPECT_EQ(fakeOf<FakeLabelPeer>(form.Caption).names, &form.Third->peer());
    // A container that is no tab stop holds its children's place after its siblings of any order.
    EXPECT_EQ(tabChain(u"Probe",
                  {{form.Outer, u"Probe", -1}, {form.First, u"Outer", 0}, {form.Second, u"Probe", 0}}),
        (std::vector<TControl *> {form.Second, form.First}));
}

// The form's client area grows by 100 x 60. Outer, anchored on all four sides, stretches from 200
// x 100 to 300 x 160, and Inner, anchored right and bottom within Outer, moves from 8,40 to
// 108,100. Deep and Third, with no anchors given, stay where they were.
TEST_F(Forms, ResizingTheWindowMovesAnchoredControlsAndTheirChildren)
{
    TProbeForm form(probeRows);
    formPeer(form).resize(400, 260);
    EXPECT_EQ(fakeOf<FakeCaptionPeer>(form.Outer).place, (TRect {8, 8, 300, 160}));
    // Inside the stretched box, the box anchored right and bottom moves by as much.
    EXPECT_EQ(fakeOf<FakeCaptionPeer>(form.Inner).place, (TRect {108, 100, 100, 50}));
    EXPECT_EQ(fakeOf<FakeEditPeer>(form.Deep).place, (TRect {8, 8, 40, 20}));
    EXPECT_EQ(fakeOf<FakeEditPeer>(form.Third).place, (TRect {220, 60, 60, 20}));
    // Back at 300 x 200, both boxes return to their first places.
    formPeer(form).resize(300, 200);
    EXPECT_EQ(fakeOf<FakeCaptionPeer>(form.Outer).place, (TRect {8, 8, 200, 100}));
    EXPECT_EQ(fakeOf<FakeCaptionPeer>(form.Inner).place, (TRect {8, 40, 100, 50}));
}

// The main form is made through CreateForm and shown at once. Its fake peer is then given one
// screen and the inside and outside rectangles of the main window, which the placement of the
// other form reads.
TEST_F(Forms, AHiddenFormBuildsItsControlsWhenFirstShownCentredOverTheMainForm)
{
    startApplication();
    TProbeForm *main = nullptr;
    struct TMain : TProbeForm {
        TMain()
            : TProbeForm(probeRows)
        {
        }
    };
    struct TOther : TForm {
        TOther()
        {
            setProperties(
                {.name = u"Other", .clientSize = {100, 50}, .position = TPosition::OwnerFormCenter});
        }
    };
    TMain *mainForm = nullptr;
    Application->CreateForm(mainForm);
    main = mainForm;
    EXPECT_TRUE(formPeer(*main).visible);
    formPeer(*main).screenList = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
    formPeer(*main).inside = {104, 126, 300, 200};
    formPeer(*main).outside = TRect {100, 100, 308, 230};

    // Built hidden, the form has no controls yet, so its pointers stay null until ensureControls.
    TProbeForm hidden(probeRows, false);
    EXPECT_EQ(hidden.First, nullptr);
    TOther *other = nullptr;
    Application->CreateForm(other);
    other->Show();
    // Its frame is taken to be as wide as the owner's, 108 x 80, centred on 253,214.
    EXPECT_EQ(formPeer(*other).inside, (TRect {200, 175, 100, 50}));
    // Showing a form that is already visible raises it, and the fake counts one raise after the
    // two Show calls.
    other->Show();
    EXPECT_EQ(formPeer(*other).raised, 1);
    hidden.ensureControls();
    EXPECT_NE(hidden.First, nullptr);

    // Closing the main form ends the loop; another form's does not.
    other->Close();
    EXPECT_EQ(fake.application->quits, 0);
    main->Close();
    EXPECT_EQ(fake.application->quits, 1);
}

// An exception from a handler that runs inside another handler is not reported. It travels back to
// the code that caused the event, here SetText in OnClick, which catches it. Only the outermost
// handler's error reaches the report, once.
TEST_F(Forms, TheOutermostHandlersErrorIsReportedAndAnInnerOneReachesTheWriter)
{
    startApplication();
    TProbeForm form(probeRows);
    form.Third->OnChange = [] { throw std::runtime_error("inner"); };
    std::string caught;
    form.Button->OnClick = [&] {
        try {
            form.Third->SetText(u"x");
        } catch (const std::runtime_error &e) {
            caught = e.what();
        }
        throw EListError(u"リストの誤り");
    };
    // The click comes through the fake peer's click sink, as a user's would.
    fakeOf<FakeCaptionPeer>(form.Button).clicks->userClicked();
    EXPECT_EQ(caught, "inner");
    EXPECT_EQ(errors, (std::vector<std::u16string> {u"リストの誤り"}));

    // A modal loop inside a handler runs its events as outermost handlers.
    errors.clear();
    bool completed = false;
    form.Button->OnClick = [&] {
        // Inside a ModalScope, dispatchEvent treats the event as outermost: it reports the
        // bad_alloc as the memory message and returns false instead of throwing, so the handler
        // goes on to set completed.
        const TApplication::ModalScope modal;
        EXPECT_FALSE(dispatchEvent(form, [] { throw std::bad_alloc(); }));
        completed = true;
    };
    fakeOf<FakeCaptionPeer>(form.Button).clicks->userClicked();
    EXPECT_TRUE(completed);
    EXPECT_EQ(
        errors, (std::vector<std::u16string> {u"メモリーが足りないため、処理を続けられませんでした。"}));
}

// A handler's error is shown over the window of its control, whichever window is active; one
// that a front end caught outside any handler has no window of its own.
TEST_F(Forms, AnActionsErrorIsShownOverItsWindow)
{
    // With the capture cleared, errors go the default way, to the front end, which records the
    // messages and the window each is shown over.
    startApplication();
    TApplication::overrideErrorReport({});
    TProbeForm form(probeRows);
    form.Button->OnClick = [] { throw EListError(u"リストの誤り"); };
    fakeOf<FakeCaptionPeer>(form.Button).clicks->userClicked();
    Application->reportError(std::make_exception_ptr(std::runtime_error("outside")));
    EXPECT_EQ(fake.application->shown,
        (std::vector<std::u16string> {u"リストの誤り", u"予期しないエラーが発生しました。"}));
    // The handler's error is shown over the form of the clicked button; the one reported outside
    // any handler has no owner, so nullptr.
    EXPECT_EQ(fake.application->owners, (std::vector<TFormPeer *> {&form.peer(), nullptr}));
}

// messageOf gives the program's own exceptions their message and bad_alloc the memory message.
// Every other exception or thrown value gets the same general text, so text such as "developer
// text" never reaches the user.
TEST_F(Forms, ErrorsBecomeTheUsersMessages)
{
    const auto messageOf = [](auto raise) {
        try {
            raise();
        } catch (...) {
            return TApplication::messageOf(std::current_exception());
        }
        // Reached only when raise throws nothing.
        return std::u16string(u"none");
    };
    EXPECT_EQ(messageOf([] { throw listIndexError(3); }), u"リストのインデックスが範囲外です (3)。");
    EXPECT_EQ(
        messageOf([] { throw std::bad_alloc(); }), u"メモリーが足りないため、処理を続けられませんでした。");
    EXPECT_EQ(
        messageOf([] { throw std::logic_error("developer text"); }), u"予期しないエラーが発生しました。");
    EXPECT_EQ(messageOf([] { throw 42; }), u"予期しないエラーが発生しました。");

    // What a front end caught at its edge goes to the same report.
    startApplication();
    Application->reportError(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(errors, (std::vector<std::u16string> {u"予期しないエラーが発生しました。"}));
}

// Deleting the application destroys the main form. Its OnDestroy still runs and writes to Third,
// but Third's OnChange no longer runs then.
TEST_F(Forms, OnceTheFormsAreBeingDestroyedOnlyOnDestroyRuns)
{
    startApplication();
    struct TMain : TProbeForm {
        TMain()
            : TProbeForm(probeRows)
        {
        }
    };
    TMain *main = nullptr;
    Application->CreateForm(main);
    std::vector<std::u16string> ran;
    main->Third->OnChange = [&] { ran.push_back(u"OnChange"); };
    main->OnDestroy = [&] {
        main->Third->SetText(u"saved");
        ran.push_back(u"OnDestroy");
    };
    delete Application;
    Application = nullptr;
    EXPECT_EQ(ran, (std::vector<std::u16string> {u"OnDestroy"}));
}

// OnChange fires for a write that changes the text and for the user's typing, but not for a write
// or typing that leaves the text as it was.
TEST_F(Forms, AnEditFiresOnChangeOnceForEachChangeAndNeverForTheToolkitsEcho)
{
    TProbeForm form(probeRows);
    std::vector<std::u16string> seen;
    form.Third->OnChange = [&] { seen.push_back(form.Third->Text()); };
    form.Third->SetText(u"明治");
    EXPECT_EQ(seen, (std::vector<std::u16string> {u"明治"}));
    form.Third->SetText(u"明治");
    EXPECT_EQ(seen.size(), 1u);
    fakeOf<FakeEditPeer>(form.Third).type(u"大正");
    fakeOf<FakeEditPeer>(form.Third).type(u"大正");
    EXPECT_EQ(seen, (std::vector<std::u16string> {u"明治", u"大正"}));
    // A write from inside OnChange fires its own OnChange before it returns.
    form.Third->OnChange = [&] {
        seen.push_back(form.Third->Text());
        if (form.Third->Text() != u"1")
            form.Third->SetText(u"1");
        seen.push_back(u"end " + form.Third->Text());
    };
    // Traced: SetText("-") runs OnChange, which records "-" and writes "1". That write runs
    // OnChange again, which records "1", writes nothing and records "end 1". The outer call then
    // records "end 1" too, since the text is already "1".
    seen.clear();
    form.Third->SetText(u"-");
    EXPECT_EQ(seen, (std::vector<std::u16string> {u"-", u"1", u"end 1", u"end 1"}));
}

// Writes and steps are clamped to the bounds: "2000" becomes 999, and 999 + 1 stays 999. Text that
// is no number counts as the minimum, so a step of −1 from "" gives 1. Bounds of 0 and 0 mean
// none, and stepping stops at the ends of int without overflow. A maximum under the minimum makes
// every value the minimum, so 9 becomes 5.
TEST_F(Forms, ASpinFieldClampsItsWritesAndSteps)
{
    TProbeForm form(probeRows);
    TSpinSink &spin = *fakeOf<FakeEditPeer>(form.Spin).spin;
    const struct {
        int min, max;
        const char16_t *text;
        int steps;
        const char16_t *after;
    } cases[] = {
        {1, 999, u"5", 1, u"6"}, {1, 999, u"999", 1, u"999"},
        {1, 999, u"", -1, u"1"}, // no number: from the lowest value
        {1, 999, u"2000", 0, u"999"}, {0, 0, u"2147483647", 1, u"2147483647"}, // no bounds, and no overflow
        {0, 0, u"-2147483648", -3, u"-2147483648"},
        {5, 1, u"9", 0, u"5"}, // a maximum under the minimum holds the minimum
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8(c.text));
        form.Spin->SetMinValue(c.min);
        form.Spin->SetMaxValue(c.max);
        form.Spin->SetText(c.text);
        spin.stepBy(c.steps);
        EXPECT_EQ(form.Spin->Text(), c.after);
    }

    form.Spin->SetMinValue(1);
    form.Spin->SetMaxValue(999);
    // The toolkit is given the bounds as set, 1 to 999.
    EXPECT_EQ(spin.minimum(), 1);
    EXPECT_EQ(spin.maximum(), 999);
    // With minimum and maximum both 1, the toolkit is given the whole int range, not 1 to 1.
    form.Spin->SetMaxValue(1);
    EXPECT_EQ(spin.minimum(), INT_MIN);
    EXPECT_EQ(spin.maximum(), INT_MAX);
    // Each change of the text is announced with the value it reads as.
    fakeOf<FakeEditPeer>(form.Spin).announced.clear();
    form.Spin->SetText(u"42");
    form.Spin->SetText(u"x");
    // "x" is no number, so it is announced as the minimum, 1.
    EXPECT_EQ(fakeOf<FakeEditPeer>(form.Spin).announced, (std::vector<int> {42, 1}));
}

// Writes by the program, through SetItemIndex or SetText, fire no OnChange; typing fires OnChange
// first and then asks OnCandidates for the lines to offer. A candidate line carries the index of
// its item, like 明治 with 0, while a line without one, like "ほか 2件", is a note.
TEST_F(Forms, AComboBoxFiresOnlyForTheUsersEditsAndAsksForCandidates)
{
    startApplication();
    TProbeForm form(probeRows);
    FakeComboBoxPeer &peer = fakeOf<FakeComboBoxPeer>(form.Combo);
    std::vector<std::u16string> seen;
    form.Combo->OnChange = [&] { seen.push_back(u"change " + form.Combo->Text()); };
    form.Combo->OnCandidates = [&](std::u16string_view text, TCandidateLines &lines) {
        seen.push_back(u"candidates " + std::u16string(text));
        if (text == u"め")
            lines = {{u"明治", 0}, {u"ほか 2件"}};
        if (text == u"err")
            throw std::runtime_error("x");
    };
    form.Combo->SetItems({u"明治", u"大正"});
    // Selecting an item puts its text into the field; an index out of range empties it.
    const std::pair<int, std::u16string_view> selections[]
        = {{1, u"大正"}, {2, u""}, {0, u"明治"}, {-1, u""}};
    for (const auto &[index, text] : selections) {
        form.Combo->SetItemIndex(index);
        EXPECT_EQ(form.Combo->Text(), text) << index;
    }
    form.Combo->SetItemIndex(1);
    form.Combo->SetText(u"書いた");
    EXPECT_EQ(seen, std::vector<std::u16string>());
    EXPECT_EQ(form.Combo->Text(), u"書いた");

    peer.type(u"め");
    EXPECT_EQ(seen, (std::vector<std::u16string> {u"change め", u"candidates め"}));
    ASSERT_TRUE(peer.candidates);
    EXPECT_EQ(*peer.candidates, (TCandidateLines {{u"明治", 0}, {u"ほか 2件"}}));
    seen.clear();
    // Picking the first candidate writes its text, fires OnChange, and makes its item, 0, the
    // current one.
    peer.sink.candidatePicked(0);
    EXPECT_EQ(seen, (std::vector<std::u16string> {u"change 明治"}));
    EXPECT_EQ(peer.current, 0);

    // A handler that fails closes the list.
    peer.type(u"err");
    EXPECT_FALSE(peer.candidates);
    // The handler threw no exception of the program's, so the report carries the general message.
    EXPECT_EQ(errors, (std::vector<std::u16string> {u"予期しないエラーが発生しました。"}));

    // Item(2) with two items raises the list index error naming 2.
    try {
        form.Combo->Item(2);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"リストのインデックスが範囲外です (2)。");
    }
}

// keyTyped returns the character to insert. Without a handler that is the typed one; with a
// handler it is whatever the handler left in key, where 0 means no character. A handler that
// throws also gives 0.
TEST_F(Forms, AComboBoxHandsEachTypedCharacterToOnKeyPress)
{
    startApplication();
    TProbeForm form(probeRows);
    TComboSink &sink = fakeOf<FakeComboBoxPeer>(form.Combo).sink;
    EXPECT_EQ(sink.keyTyped(u'a'), u'a'); // no handler
    form.Combo->OnKeyPress = [](char16_t &key) {
        if (key == u'\r')
            key = 0;
        else if (key == u'a')
            key = u'あ';
        else if (key == u'!')
            throw std::runtime_error("x");
    };
    const struct {
        char16_t typed, typedInstead;
    } cases[] = {{u'\r', 0}, {u'a', u'あ'}, {u'b', u'b'}, {u'!', 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.typed));
        EXPECT_EQ(sink.keyTyped(c.typed), c.typedInstead);
    }
}

// Lines written between BeginUpdate and EndUpdate reach the peer as one write at the outermost
// EndUpdate. Adds become a single append joined by newlines, and a Clear in the batch turns it
// into one set of the lines after it. The row's caption was written as the first append when the
// memo was built.
TEST_F(Forms, AMemoShowsABatchOfLinesInOneWrite)
{
    TProbeForm form(probeRows);
    FakeMemoPeer &peer = fakeOf<FakeMemoPeer>(form.Memo);
    EXPECT_EQ(peer.writes, (std::vector<std::u16string> {u"append 最初の行"}));
    const struct {
        const char *name;
        std::function<void(TMemo &)> batch;
        std::vector<std::u16string> writes;
    } cases[] = {
        {"lines added", [](TMemo &m) { m.Add(u"a"), m.Add(u"b"); }, {u"append a\nb"}},
        {"a line alone", [](TMemo &m) { m.Add(u"a"); }, {u"append a"}},
        {"empty lines", [](TMemo &m) { m.Add(u""), m.Add(u"b"), m.Add(u""); }, {u"append \nb\n"}},
        {"an empty line alone", [](TMemo &m) { m.Add(u""); }, {u"append "}},
        {"cleared first", [](TMemo &m) { m.Add(u"a"), m.Clear(), m.Add(u"b"), m.Add(u"c"); }, {u"set b\nc"}},
        {"cleared alone", [](TMemo &m) { m.Clear(); }, {u"set "}},
        {"nothing", [](TMemo &) {}, {}},
        {"nested batches: the outermost writes",
            [](TMemo &m) {
                m.BeginUpdate();
                m.Add(u"a");
                m.EndUpdate();
                m.Add(u"b");
            },
            {u"append a\nb"}},
    };
    // Lines "", "b" and "" join to "\nb\n", and an empty batch writes nothing at all.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        peer.writes.clear();
        form.Memo->BeginUpdate();
        c.batch(*form.Memo);
        // Nothing reaches the peer before EndUpdate, whatever the batch did.
        EXPECT_EQ(peer.writes, std::vector<std::u16string>());
        form.Memo->EndUpdate();
        EXPECT_EQ(peer.writes, c.writes);
    }
    // Outside a batch each call writes at once, in order.
    peer.writes.clear();
    form.Memo->Add(u"x");
    form.Memo->Clear();
    EXPECT_EQ(peer.writes, (std::vector<std::u16string> {u"append x", u"clear"}));
}

// Each "description|patterns" pair becomes one filter: patterns are split at ';', blanks are
// dropped, spaces are trimmed and *.* is written as *. The description is kept as written, even
// when it already shows its patterns, and a last description without patterns is dropped.
TEST_F(Forms, TheSaveDialogListsItsFiltersAsWrittenAndStartsWithTheLastName)
{
    const struct {
        const char16_t *filter;
        std::vector<std::u16string> listed;
    } cases[] = {
        {u"CSV形式(カンマ区切り) (*.csv)|*.csv|すべてのファイル(*.*)|*.*",
            {u"CSV形式(カンマ区切り) (*.csv) (*.csv)", u"すべてのファイル(*.*) (*)"}},
        {u"Texts|*.txt;*.csv;;*.tsv", {u"Texts (*.txt *.csv *.tsv)"}},
        {u"All| *.* ", {u"All (*)"}},
        {u"A|*.a|B", {u"A (*.a)"}}, // a description without patterns is dropped
        {u"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8(c.filter));
        EXPECT_EQ(TSaveDialog::nameFilters(c.filter), c.listed);
    }

    startApplication();
    // The third argument is handed to the front end as the filter index, as asked[1] shows.
    TSaveDialog dialog(u"和暦情報.csv", u"CSV|*.csv|All|*.*", 2);
    fake.application->answer = u"/tmp/out.csv";
    EXPECT_TRUE(dialog.Execute());
    fake.application->answer.reset();
    // With no answer, Execute returns false and the name from the last successful run stays.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), u"/tmp/out.csv");
    ASSERT_EQ(fake.application->asked.size(), 2u);
    EXPECT_EQ(fake.application->asked[0].fileName, u"和暦情報.csv");
    // Each run starts from the last name chosen, here the one the first run returned.
    EXPECT_EQ(fake.application->asked[1].fileName, u"/tmp/out.csv");
    EXPECT_EQ(fake.application->asked[1].filters, (std::vector<std::u16string> {u"CSV (*.csv)", u"All (*)"}));
    EXPECT_EQ(fake.application->asked[1].index, 2);
}

// Lines with an item index count as candidates, and lines without one are notes that follow the
// count: two candidates and the note "ほか 3件" give "候補 2件 ほか 3件".
TEST(CandidateList, IsNamedByTheErasItOffersAndItsNotes)
{
    const struct {
        TCandidateLines lines;
        const char16_t *name;
    } cases[] = {
        {{}, u"候補 0件"},
        {{{u"明治", 0}}, u"候補 1件"},
        {{{u"明治", 0}, {u"明和", 5}, {u"ほか 3件"}}, u"候補 2件 ほか 3件"},
        {{{u"見つかりません"}}, u"候補 0件 見つかりません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(utf8(c.name));
        EXPECT_EQ(candidateListName(c.lines), c.name);
    }
}

// A page's OnShow runs each time the page becomes the current one, whoever chose it, and not
// again while it stays current (a toolkit may report the same page twice).
TEST_F(Forms, APageIsToldEachTimeItBecomesTheCurrentOne)
{
    // A form with three pages built in the test, each page recording its name when its OnShow
    // runs.
    struct TPaged : TForm {
        TPaged()
        {
            setProperties({.name = u"Paged"});
            pages = addControl<TPageControl>(u"Pages", u"Paged");
            for (const char16_t *name : {u"One", u"Two", u"Three"}) {
                TTabSheet *page = addControl<TTabSheet>(name, u"Pages");
                page->OnShow = [this, name] { shown.push_back(name); };
            }
        }
        TPageControl *pages;
        std::vector<std::u16string> shown;
    } paged;
    auto &peer = dynamic_cast<FakePageControlPeer &>(paged.pages->peer());
    // Traced: choosing page 2 shows Three, and the toolkit's report of page 2 again adds nothing.
    // Choosing 0 shows One, and the toolkit's report of page 1 shows Two. A report of page 7, past
    // the last page, adds nothing.
    paged.pages->SetActivePageIndex(2);
    peer.sink->pageShown(2);
    paged.pages->SetActivePageIndex(0);
    peer.sink->pageShown(1);
    peer.sink->pageShown(7);
    EXPECT_EQ(paged.shown, (std::vector<std::u16string> {u"Three", u"One", u"Two"}));
}

TEST_F(Forms, ListsRaiseTheirIndexErrorsWithTheValidRange)
{
    // A form with two pages and a grid, to check the messages for indexes out of range.
    struct TPaged : TForm {
        TPaged()
        {
            setProperties({.name = u"Paged"});
            pages = addControl<TPageControl>(u"Pages", u"Paged");
            addControl<TTabSheet>(u"One", u"Pages");
            addControl<TTabSheet>(u"Two", u"Pages");
            grid = addControl<TStringGrid>(u"Grid", u"Paged");
        }
        TPageControl *pages;
        TStringGrid *grid;
    } paged;
    // Tells the program's own exceptions, whose message is returned, from any other exception and
    // from no exception at all.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const Exception &e) {
            return e.Message();
        } catch (...) {
            return std::u16string(u"not the program's");
        }
        return std::u16string(u"none");
    };
    // With two pages, index 2 fails, and the message gives the valid range, 0 to 1.
    EXPECT_EQ(message([&] { paged.pages->SetActivePageIndex(2); }),
        u"リストのインデックスが範囲外です (2): タブは 0 から 1 までです。");
    paged.pages->SetActivePageIndex(1);
    EXPECT_EQ(paged.pages->ActivePageIndex(), 1);
    // Three columns and two rows, so Cells(2, 1), column first and then row, is the last cell.
    paged.grid->SetColCount(3);
    paged.grid->SetRowCount(2);
    paged.grid->SetCells(2, 1, u"読み");
    EXPECT_EQ(paged.grid->Cells(2, 1), u"読み");
    EXPECT_EQ(message([&] { paged.grid->Cells(3, 0); }), u"グリッドのセル (3, 0) は範囲外です。");
    EXPECT_EQ(message([&] { paged.grid->SetCells(0, -1, u""); }), u"グリッドのセル (0, -1) は範囲外です。");
    // A tab sheet can only be added under a page control; under the form itself, addControl throws
    // logic_error.
    EXPECT_THROW(paged.addControl<TTabSheet>(u"Stray", u"Paged"), std::logic_error);
}
