#include "layout.h"

#include <QWidget>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

unsigned givenSettings(const TControlSettings &s)
{
    const TControlSettings d;
    unsigned given = 0;
    const auto note = [&](bool differs, TSetting setting) { given |= differs ? setting : 0u; };
    note(s.caption != d.caption, setCaption);
    note(s.items != d.items, setItems);
    note(s.itemIndex != d.itemIndex, setItemIndex);
    note(s.minValue != d.minValue, setMinValue);
    note(s.maxValue != d.maxValue, setMaxValue);
    note(s.value != d.value, setValue);
    note(s.columns != d.columns, setColumns);
    note(s.rows != d.rows, setRows);
    note(s.columnWidth != d.columnWidth, setColumnWidth);
    note(s.rowHeight != d.rowHeight, setRowHeight);
    note(s.color != d.color, setColor);
    note(s.checked != d.checked, setChecked);
    note(s.focusControl != d.focusControl, setFocusControl);
    note(s.hidden != d.hidden, setHidden);
    note(s.disabled != d.disabled, setDisabled);
    note(s.anchors != d.anchors, setAnchors);
    note(s.accessibleName != d.accessibleName, setAccessibleName);
    return given;
}

// Each kind's settings stand beside its applySettings, which uses them (a label's focus
// control is set by the builder, once every control exists).

TControlKind kindOf(std::type_identity<TPageControl>)
{
    return {"TPageControl", 0};
}

void applySettings(TPageControl &, const TControlSettings &) { }

TControlKind kindOf(std::type_identity<TTabSheet>)
{
    return {"TTabSheet", setCaption};
}

void applySettings(TTabSheet &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TGroupBox>)
{
    return {"TGroupBox", setCaption};
}

void applySettings(TGroupBox &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TLabel>)
{
    return {"TLabel", setCaption | setColor | setFocusControl};
}

void applySettings(TLabel &control, const TControlSettings &settings)
{
    control.SetColor(settings.color);
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TRadioGroup>)
{
    return {"TRadioGroup", setCaption | setItems | setItemIndex};
}

void applySettings(TRadioGroup &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
    control.SetItems(settings.items);
    control.SetItemIndex(settings.itemIndex);
}

TControlKind kindOf(std::type_identity<TSpinEdit>)
{
    return {"TSpinEdit", setMinValue | setMaxValue | setValue};
}

void applySettings(TSpinEdit &control, const TControlSettings &settings)
{
    control.SetMinValue(settings.minValue);
    control.SetMaxValue(settings.maxValue);
    control.SetValue(settings.value);
}

TControlKind kindOf(std::type_identity<TComboBox>)
{
    return {"TComboBox", 0};
}

void applySettings(TComboBox &, const TControlSettings &) { }

TControlKind kindOf(std::type_identity<TEdit>)
{
    return {"TEdit", setCaption};
}

void applySettings(TEdit &control, const TControlSettings &settings)
{
    control.SetText(settings.caption);
}

TControlKind kindOf(std::type_identity<TMemo>)
{
    return {"TMemo", setCaption};
}

void applySettings(TMemo &control, const TControlSettings &settings)
{
    control.Add(settings.caption);
}

TControlKind kindOf(std::type_identity<TButton>)
{
    return {"TButton", setCaption};
}

void applySettings(TButton &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TCheckBox>)
{
    return {"TCheckBox", setCaption | setChecked};
}

void applySettings(TCheckBox &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
    control.SetChecked(settings.checked);
}

TControlKind kindOf(std::type_identity<TStringGrid>)
{
    return {"TStringGrid", setColumns | setRows | setColumnWidth | setRowHeight};
}

void applySettings(TStringGrid &control, const TControlSettings &settings)
{
    control.SetColCount(settings.columns);
    control.SetRowCount(settings.rows);
    control.SetDefaultColWidth(settings.columnWidth);
    control.SetDefaultRowHeight(settings.rowHeight);
}

void applyTabOrder(const TForm &form, const std::vector<TTabStop> &stops)
{
    std::map<QString, std::vector<TTabStop>> byParent;
    for (const TTabStop &stop : stops)
        byParent[stop.parent].push_back(stop);
    for (auto &[parent, children] : byParent)
        std::stable_sort(children.begin(), children.end(),
            // As unsigned, the -1 of controls that are no tab stops sorts last.
            [](const TTabStop &a, const TTabStop &b) { return unsigned(a.order) < unsigned(b.order); });

    std::vector<QWidget *> chain;
    const auto visit = [&](const auto &self, const QString &parent) -> void {
        const auto found = byParent.find(parent);
        if (found == byParent.end())
            return;
        for (const TTabStop &stop : found->second) {
            QWidget *widget = stop.control->widget();
            if (stop.order >= 0 && (widget->focusPolicy() & Qt::TabFocus))
                chain.push_back(widget);
            self(self, stop.control->Name());
        }
    };
    visit(visit, form.Name());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

namespace {

const char *settingName(unsigned setting)
{
    static const std::pair<unsigned, const char *> names[] = {{setCaption, ".caption"}, {setItems, ".items"},
        {setItemIndex, ".itemIndex"}, {setMinValue, ".minValue"}, {setMaxValue, ".maxValue"},
        {setValue, ".value"}, {setColumns, ".columns"}, {setRows, ".rows"}, {setColumnWidth, ".columnWidth"},
        {setRowHeight, ".rowHeight"}, {setColor, ".color"}, {setChecked, ".checked"},
        {setFocusControl, ".focusControl"}};
    for (const auto &[bit, name] : names)
        if (bit == setting)
            return name;
    return "a setting";
}

// "row 3 (GroupBox4)": rows count from 1, as a reader counts the table's lines.
std::string rowName(std::span<const TRowFacts> rows, std::size_t i)
{
    return "row " + std::to_string(i + 1) + " (" + rows[i].name + ")";
}

} // namespace

void checkLayout(const QString &formName, std::span<const TRowFacts> rows, std::size_t listSize)
{
    const std::string form = formName.toStdString();
    std::vector<std::string> mistakes;
    const auto mistake = [&](std::size_t i, const std::string &what) {
        mistakes.push_back(form + ", " + rowName(rows, i) + ": " + what);
    };
    const auto rowOf = [&](const char *name) -> std::ptrdiff_t {
        for (std::size_t j = 0; j < rows.size(); ++j)
            if (std::string_view(rows[j].name) == name)
                return std::ptrdiff_t(j);
        return -1;
    };
    const unsigned everyKind = setHidden | setDisabled | setAnchors | setAccessibleName;

    std::vector<std::ptrdiff_t> bound(listSize, -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRowFacts &row = rows[i];
        const std::ptrdiff_t first = rowOf(row.name);
        if (row.name == form)
            mistake(i, "the name is the form's");
        else if (std::size_t(first) != i)
            mistake(i, "the name is taken by " + rowName(rows, std::size_t(first)));

        if (row.parent != form) {
            const std::ptrdiff_t parent = rowOf(row.parent);
            if (parent < 0)
                mistake(i, std::string("its parent ") + row.parent + " is no row of the form");
            else if (std::size_t(parent) >= i)
                mistake(i, "its parent comes after it, in " + rowName(rows, std::size_t(parent)));
        }

        for (std::size_t j = 0; j < i && row.tabOrder >= 0; ++j)
            if (rows[j].tabOrder == row.tabOrder && std::string_view(rows[j].parent) == row.parent) {
                mistake(i,
                    "tab order " + std::to_string(row.tabOrder) + " in " + row.parent + " is taken by "
                        + rowName(rows, j));
                break;
            }

        if (row.focusControl && rowOf(row.focusControl) < 0)
            mistake(i, std::string("the control it names, ") + row.focusControl + ", is no row of the form");

        const unsigned ignored = row.given & ~(row.kind.settings | everyKind);
        for (unsigned bit = 1; bit <= ignored; bit <<= 1)
            if (ignored & bit)
                mistake(i, std::string("a ") + row.kind.name + " takes no " + settingName(bit));

        if (row.slot < 0)
            mistake(i, "its member is not in the form's control list");
        else if (bound[std::size_t(row.slot)] >= 0)
            mistake(i,
                "its member is bound by " + rowName(rows, std::size_t(bound[std::size_t(row.slot)]))
                    + " too");
        else
            bound[std::size_t(row.slot)] = std::ptrdiff_t(i);
    }

    // The list declares its members in order: an unbound one is known by the one before it.
    for (std::size_t slot = 0; slot < listSize; ++slot) {
        if (bound[slot] >= 0)
            continue;
        const std::string which = slot == 0 ? std::string("the first control member")
            : bound[slot - 1] >= 0
            ? std::string("the control member after ") + rows[std::size_t(bound[slot - 1])].name
            : std::string("a control member");
        mistakes.push_back(form + ": no row binds " + which + " (member " + std::to_string(slot + 1) + " of "
            + std::to_string(listSize) + " in the control list), which would stay a null pointer");
    }

    if (mistakes.empty())
        return;
    std::string message = "layout table mistakes:";
    for (const std::string &m : mistakes)
        message += "\n  " + m;
    throw std::logic_error(message);
}
