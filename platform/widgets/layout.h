#pragma once

// Declarative window layouts: a form is described by its properties and one row per control,
// naming the control's member, parent, place, tab order, settings and event handlers.

#include "combobox.h"
#include "form.h"
#include "memo.h"
#include "pagecontrol.h"
#include "spinedit.h"
#include "stdctrls.h"
#include "stringgrid.h"

#include <QStringList>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// Names a control's member and its name together, so the two cannot drift apart. The layout
// file defines LayoutForm as the form class.
#define LAYOUT_CONTROL(member) &LayoutForm::member, #member

struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0; // 0: the control sizes itself
    int height = 0;
};

// The settings of one control; each kind of control takes those that apply to it.
struct TControlSettings {
    QString caption = {}; // caption, text, or a memo's first line
    QStringList items = {};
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
    bool hidden = false;
    bool disabled = false;
    TAnchors anchors = akLeft | akTop;
    QString accessibleName = {}; // for fields and results: the label or group read beside them
    const char *focusControl = nullptr; // labels: the control that the label names
};

template <class Form> struct TControlEvents {
    void (Form::*onChange)() = nullptr;
    void (Form::*onClick)() = nullptr;
    void (Form::*onKeyUp)(int key) = nullptr;
    void (Form::*onKeyPress)(QChar &key) = nullptr;
    void (Form::*onCandidates)(const QString &text, TCandidateLines &lines) = nullptr;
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
    QString parent;
    int order; // -1: not a tab stop itself, but its children may be
};
// Chains the focus order: each parent's tab stops by their order, a container's children in
// its place.
void applyTabOrder(const TForm &form, const std::vector<TTabStop> &stops);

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
            control.OnKeyPress = [&form, handler](QChar &key) { (form.*handler)(key); };
    } else if (events.onKeyPress) {
        noSuchEvent(name, "OnKeyPress");
    }
    if constexpr (requires { control.OnCandidates; }) {
        if (auto handler = events.onCandidates)
            control.OnCandidates = [&form, handler](const QString &text, TCandidateLines &lines) {
                (form.*handler)(text, lines);
            };
    } else if (events.onCandidates) {
        noSuchEvent(name, "OnCandidates");
    }
}

} // namespace layout_detail

namespace layout_detail {

template <class Form> void buildControls(Form &form, std::span<const TControlRow<Form>> rows)
{
    std::vector<TTabStop> stops;
    std::vector<std::pair<TLabel *, const char *>> labelled;
    for (const TControlRow<Form> &row : rows) {
        std::visit(
            [&]<class Control>(Control *Form::*member) {
                Control *control = form.template addControl<Control>(row.name, row.parent);
                form.*member = control;
                const TBounds &b = row.bounds;
                control->SetBounds(b.left, b.top, b.width, b.height);
                applySettings(*control, row.settings);
                control->SetAnchors(row.settings.anchors);
                if (row.settings.hidden)
                    control->SetVisible(false);
                if (row.settings.disabled)
                    control->SetEnabled(false);
                if (!row.settings.accessibleName.isEmpty())
                    control->SetAccessibleName(row.settings.accessibleName);
                wireEvents(form, *control, row.events, row.name);
                stops.push_back({control, row.parent, row.tabOrder});
                if constexpr (std::is_same_v<Control, TLabel>)
                    if (row.settings.focusControl)
                        labelled.emplace_back(control, row.settings.focusControl);
            },
            row.member);
    }
    for (const auto &[label, name] : labelled) {
        TControl *control = form.findControl(QString::fromUtf8(name));
        if (!control)
            throw std::logic_error(std::string("a label names an unknown control: ") + name);
        label->SetFocusControl(control);
    }
    applyTabOrder(form, stops);
}

} // namespace layout_detail

// Builds the form from its layout: properties and the form's own events, then each control in
// row order (a parent's row comes before its children's) and the tab order. A form that is
// hidden at creation builds its controls when it is first shown, so that start-up does not pay
// for windows the user may never open.
template <class Form>
void buildForm(Form &form, const TFormLayout<Form> &layout, std::span<const TControlRow<Form>> rows)
{
    form.setProperties(layout.properties);
    form.OnCreate = layout_detail::bind(form, layout.onCreate);
    form.OnShow = layout_detail::bind(form, layout.onShow);
    form.OnDestroy = layout_detail::bind(form, layout.onDestroy);
    if (layout.properties.visible)
        layout_detail::buildControls(form, rows);
    else
        form.buildControlsWhenShown([&form, rows] { layout_detail::buildControls(form, rows); });
}
