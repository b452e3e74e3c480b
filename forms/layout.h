#pragma once

// Declarative window layouts: a form is described by its properties and one row per control,
// naming the control's member, parent, place, tab order, settings and event handlers. A form
// declares its controls in a struct of their pointers alone (its control list), which it
// inherits; building the form checks the rows against each other and against that list.

#include "combobox.h"
#include "form.h"
#include "memo.h"
#include "pagecontrol.h"
#include "spinedit.h"
#include "stdctrls.h"
#include "stringgrid.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <ustring.h>
#include <variant>
#include <vector>

// Names a control's member and its name together, so the two cannot drift apart. The layout
// file defines LayoutForm as the form class; the member, declared in the form's control list,
// is taken as a member of the form there, where the list is an accessible base.
#define LAYOUT_CONTROL(member)                                                                               \
    static_cast<decltype(LayoutForm::member) LayoutForm::*>(&LayoutForm::member), #member

struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0; // 0: the control sizes itself
    int height = 0;
};

// The settings of one control; each kind of control takes those that apply to it.
struct TControlSettings {
    std::u16string caption = {}; // caption, text, or a memo's first line
    std::vector<std::u16string> items = {};
    int itemIndex = -1;
    int minValue = 0;
    int maxValue = 0;
    int value = 0;
    int columns = 0; // grids: columns of width columnWidth, rows of rowHeight
    int rows = 0;
    int columnWidth = 0;
    int rowHeight = 0;
    TTextColor color = TTextColor::Default;
    bool checked = false;
    bool readOnly = false; // edits and memos: the user selects and copies the text, never types it
    bool wordWrap = false; // labels: lines broken within the row's width
    bool hidden = false;
    bool disabled = false;
    TAnchors anchors = akLeft | akTop;
    // Only for a control that nothing else names: a label naming it (focusControl) or the group
    // box around it gives assistive technology its name, and a label's name is its text.
    std::u16string accessibleName = {};
    const char *focusControl = nullptr; // labels: the control that the label names
};

template <class Form> struct TControlEvents {
    void (Form::*onChange)() = nullptr;
    void (Form::*onClick)() = nullptr;
    void (Form::*onKeyUp)(int key) = nullptr;
    void (Form::*onKeyPress)(char16_t &key) = nullptr;
    void (Form::*onCandidates)(std::u16string_view text, TCandidateLines &lines) = nullptr;
    void (Form::*onShow)() = nullptr;
};

template <class Form>
using TControlMember = std::variant<TPageControl * Form::*, TTabSheet * Form::*, TGroupBox * Form::*,
    TLabel * Form::*, TRadioGroup * Form::*, TSpinEdit * Form::*, TComboBox * Form::*, TEdit * Form::*,
    TMemo * Form::*, TButton * Form::*, TCheckBox * Form::*, TStringGrid * Form::*>;

template <class Form> struct TControlRow {
    TControlMember<Form> member;
    const char *name;
    const char *parent;
    TBounds bounds;
    int tabOrder = -1; // -1: not a tab stop
    TControlSettings settings = {};
    TControlEvents<Form> events = {};
};

template <class Form> struct TFormLayout {
    TFormProperties properties;
    void (Form::*onCreate)() = nullptr;
    void (Form::*onShow)() = nullptr;
    void (Form::*onDestroy)() = nullptr;
};

// The settings of TControlSettings as bits, for telling which ones a row gives.
namespace setting {
enum : unsigned {
    caption = 1u << 0,
    items = 1u << 1,
    itemIndex = 1u << 2,
    minValue = 1u << 3,
    maxValue = 1u << 4,
    value = 1u << 5,
    columns = 1u << 6,
    rows = 1u << 7,
    columnWidth = 1u << 8,
    rowHeight = 1u << 9,
    color = 1u << 10,
    checked = 1u << 11,
    focusControl = 1u << 12,
    readOnly = 1u << 13,
    wordWrap = 1u << 14,
    // Taken by every kind of control.
    hidden = 1u << 15,
    disabled = 1u << 16,
    anchors = 1u << 17,
    accessibleName = 1u << 18,
};
} // namespace setting
// The settings that differ from their defaults.
unsigned givenSettings(const TControlSettings &settings);

// A kind of control, for the layout check: its class name and the settings that its
// applySettings uses.
struct TControlKind {
    const char *name;
    unsigned settings;
};
TControlKind kindOf(std::type_identity<TPageControl>);
TControlKind kindOf(std::type_identity<TTabSheet>);
TControlKind kindOf(std::type_identity<TGroupBox>);
TControlKind kindOf(std::type_identity<TLabel>);
TControlKind kindOf(std::type_identity<TRadioGroup>);
TControlKind kindOf(std::type_identity<TSpinEdit>);
TControlKind kindOf(std::type_identity<TComboBox>);
TControlKind kindOf(std::type_identity<TEdit>);
TControlKind kindOf(std::type_identity<TMemo>);
TControlKind kindOf(std::type_identity<TButton>);
TControlKind kindOf(std::type_identity<TCheckBox>);
TControlKind kindOf(std::type_identity<TStringGrid>);

void applySettings(TPageControl &control, const TControlSettings &settings);
void applySettings(TTabSheet &control, const TControlSettings &settings);
void applySettings(TGroupBox &control, const TControlSettings &settings);
void applySettings(TLabel &control, const TControlSettings &settings);
void applySettings(TRadioGroup &control, const TControlSettings &settings);
void applySettings(TSpinEdit &control, const TControlSettings &settings);
void applySettings(TComboBox &control, const TControlSettings &settings);
void applySettings(TEdit &control, const TControlSettings &settings);
void applySettings(TMemo &control, const TControlSettings &settings);
void applySettings(TButton &control, const TControlSettings &settings);
void applySettings(TCheckBox &control, const TControlSettings &settings);
void applySettings(TStringGrid &control, const TControlSettings &settings);

struct TTabStop {
    TControl *control;
    std::u16string parent;
    int order; // -1: not a tab stop itself, but its children may be
};
// The focus order: each parent's tab stops by their order, a container's children in its place.
std::vector<TControl *> tabChain(std::u16string_view formName, const std::vector<TTabStop> &stops);
// Gives the form's window that focus order.
void applyTabOrder(const TForm &form, const std::vector<TTabStop> &stops);

// What the layout check needs to know of one row.
struct TRowFacts {
    const char *name;
    const char *parent;
    int tabOrder;
    const char *focusControl;
    TControlKind kind;
    unsigned given; // givenSettings of the row
    int slot; // the member's place in the form's control list; -1: not in it
};
// Checks a form's rows: unique names, parents before their children, unique tab orders per
// parent, labels naming controls of the form, no setting that the kind does not use, and each
// of the listSize members of the control list bound by exactly one row. Throws std::logic_error
// naming every row in error.
void checkLayout(std::u16string_view formName, std::span<const TRowFacts> rows, int listSize);

namespace layout_detail {

template <class Form> TNotifyEvent bind(Form &form, void (Form::*handler)())
{
    if (!handler)
        return {};
    return [&form, handler] { (form.*handler)(); };
}

[[noreturn]] inline void noSuchEvent(const char *control, const char *event)
{
    throw std::logic_error(std::string(control) + " has no " + event);
}

template <class Form, class Control>
void wireEvents(Form &form, Control &control, const TControlEvents<Form> &events, const char *name)
{
    if constexpr (requires { control.OnChange; })
        control.OnChange = bind(form, events.onChange);
    else if (events.onChange)
        noSuchEvent(name, "OnChange");
    if constexpr (requires { control.OnClick; })
        control.OnClick = bind(form, events.onClick);
    else if (events.onClick)
        noSuchEvent(name, "OnClick");
    if constexpr (requires { control.OnKeyUp; }) {
        if (auto handler = events.onKeyUp)
            control.OnKeyUp = [&form, handler](int key) { (form.*handler)(key); };
    } else if (events.onKeyUp) {
        noSuchEvent(name, "OnKeyUp");
    }
    if constexpr (requires { control.OnKeyPress; }) {
        if (auto handler = events.onKeyPress)
            control.OnKeyPress = [&form, handler](char16_t &key) { (form.*handler)(key); };
    } else if (events.onKeyPress) {
        noSuchEvent(name, "OnKeyPress");
    }
    if constexpr (requires { control.OnCandidates; }) {
        if (auto handler = events.onCandidates)
            control.OnCandidates = [&form, handler](std::u16string_view text, TCandidateLines &lines) {
                (form.*handler)(text, lines);
            };
    } else if (events.onCandidates) {
        noSuchEvent(name, "OnCandidates");
    }
    if constexpr (requires { control.OnShow; })
        control.OnShow = bind(form, events.onShow);
    else if (events.onShow)
        noSuchEvent(name, "OnShow");
}

} // namespace layout_detail

// A part of a form that is a class of its own (a tab, say): its controls are declared in its
// own control list and bound by its own rows, whose handlers are its member functions, and
// they are built into the form's window with the form's controls. A part's rows may name the
// form's controls as parents and labels' controls, and the other way round.
template <class Part, class Controls> struct TFormPart {
    Part &part;
    const Controls &controls;
    std::span<const TControlRow<Part>> rows;
    // For a page of its own: its first row is its tab sheet, built with the form, and the
    // others are built when the page is first shown, before the page's own OnShow runs, so that
    // start-up does not pay for a page that the user may never open. Its rows must outlive the
    // form then, as a layout's static rows do.
    bool buildWhenShown = false;
};

namespace layout_detail {

// Appends the facts of one owner's rows; the slots of its control list follow those of the owners
// before it.
template <class Owner, class Controls>
void appendFacts(const Owner &owner, const Controls &controls, std::span<const TControlRow<Owner>> rows,
    int firstSlot, std::vector<TRowFacts> &facts)
{
    static_assert(std::is_standard_layout_v<Controls> && sizeof(Controls) % sizeof(TControl *) == 0,
        "a form's control list holds control pointers alone");
    // Members are told apart by their address within the owner.
    const auto list = reinterpret_cast<std::uintptr_t>(&controls);
    for (const TControlRow<Owner> &row : rows) {
        std::visit(
            [&]<class Control>(Control *Owner::*member) {
                const auto at = reinterpret_cast<std::uintptr_t>(&(owner.*member));
                const bool inList = at >= list && at < list + sizeof(Controls);
                facts.push_back({row.name, row.parent, row.tabOrder, row.settings.focusControl,
                    kindOf(std::type_identity<Control>()), givenSettings(row.settings),
                    inList ? firstSlot + int((at - list) / sizeof(TControl *)) : -1});
            },
            row.member);
    }
}

template <class Controls> constexpr int listSize = int(sizeof(Controls) / sizeof(TControl *));

// What building the controls collects for the form as a whole.
struct TBuilt {
    std::vector<TTabStop> stops;
    std::vector<std::pair<TLabel *, const char *>> labelled;
};

// Builds one owner's controls into the form's window; members and handlers are the owner's.
template <class Owner>
void buildRows(TForm &form, Owner &owner, std::span<const TControlRow<Owner>> rows, TBuilt &built)
{
    for (const TControlRow<Owner> &row : rows) {
        std::visit(
            [&]<class Control>(Control *Owner::*member) {
                std::u16string parent = fromAscii(row.parent);
                Control *control = form.template addControl<Control>(fromAscii(row.name), parent);
                owner.*member = control;
                const TBounds &b = row.bounds;
                control->SetBounds(b.left, b.top, b.width, b.height);
                applySettings(*control, row.settings);
                control->SetAnchors(row.settings.anchors);
                if (row.settings.hidden)
                    control->SetVisible(false);
                if (row.settings.disabled)
                    control->SetEnabled(false);
                if (!row.settings.accessibleName.empty())
                    control->SetAccessibleName(row.settings.accessibleName);
                wireEvents(owner, *control, row.events, row.name);
                built.stops.push_back({control, std::move(parent), row.tabOrder});
                if constexpr (std::is_same_v<Control, TLabel>)
                    if (row.settings.focusControl)
                        built.labelled.emplace_back(control, row.settings.focusControl);
            },
            row.member);
    }
}

// Gives the labels the controls that they name, of those built so far (the check made sure
// that each label names a control of the form; a part built when shown builds its own later).
inline void nameLabelled(TForm &form, const TBuilt &built)
{
    for (const auto &[label, name] : built.labelled)
        if (TControl *control = form.findControl(fromAscii(name)))
            label->SetFocusControl(control);
}

[[noreturn]] void notAPage(const char *name);

// Builds a part's rows, or, for a part built when shown, its tab sheet, which builds the rest
// at its first showing and then gives the window its whole tab order again.
template <class Part, class Controls>
void buildPart(TForm &form, const TFormPart<Part, Controls> &part, const std::shared_ptr<TBuilt> &built)
{
    if (!part.buildWhenShown) {
        buildRows(form, part.part, part.rows, *built);
        return;
    }
    if (part.rows.empty())
        notAPage("(no rows)");
    buildRows(form, part.part, part.rows.first(1), *built);
    auto *page = dynamic_cast<TTabSheet *>(built->stops.back().control);
    if (!page)
        notAPage(part.rows.front().name);
    page->OnShow = [&form, part, built, shown = std::move(page->OnShow), done = false]() mutable {
        if (!done) {
            done = true;
            TBuilt rest;
            buildRows(form, part.part, part.rows.subspan(1), rest);
            built->stops.insert(built->stops.end(), rest.stops.begin(), rest.stops.end());
            built->labelled.insert(built->labelled.end(), rest.labelled.begin(), rest.labelled.end());
            nameLabelled(form, *built);
            applyTabOrder(form, built->stops);
        }
        if (shown)
            shown();
    };
}

} // namespace layout_detail

// Builds the form from its layout: checks the rows (a mistake throws std::logic_error naming
// the row), sets the properties and the form's own events, then builds each control in row
// order, the form's rows first and then each part's, and the tab order. A form that is hidden
// at creation builds its controls when it is first shown, so that start-up does not pay for
// windows the user may never open; its rows are checked at once all the same. controls is the
// form's control list, the base that declares every control member.
template <class Form, class Controls, class... Parts, class... PartControls>
void buildForm(Form &form, const Controls &controls, const TFormLayout<Form> &layout,
    std::span<const TControlRow<Form>> rows, TFormPart<Parts, PartControls>... parts)
{
    std::vector<TRowFacts> facts;
    int listEnd = 0;
    layout_detail::appendFacts(form, controls, rows, listEnd, facts);
    listEnd += layout_detail::listSize<Controls>;
    ((layout_detail::appendFacts(parts.part, parts.controls, parts.rows, listEnd, facts),
         listEnd += layout_detail::listSize<PartControls>),
        ...);
    checkLayout(layout.properties.name, facts, listEnd);

    form.setProperties(layout.properties);
    form.OnCreate = layout_detail::bind(form, layout.onCreate);
    form.OnShow = layout_detail::bind(form, layout.onShow);
    form.OnDestroy = layout_detail::bind(form, layout.onDestroy);
    const auto build = [&form, rows, parts...] {
        const auto built = std::make_shared<layout_detail::TBuilt>();
        layout_detail::buildRows(form, form, rows, *built);
        (layout_detail::buildPart(form, parts, built), ...);
        layout_detail::nameLabelled(form, *built);
        applyTabOrder(form, built->stops);
    };
    if (layout.properties.visible)
        build();
    else
        form.buildControlsWhenShown(build);
}
