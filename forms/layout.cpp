/*
 * Holds the untemplated half of the layout tables: which settings a row gives, what each control
 * kind accepts and how it applies them, the focus chain, and the table check. buildForm in
 * layout.h turns every row into TRowFacts, passes them to checkLayout before any control exists,
 * then creates the controls, calls applySettings for each and ends with applyTabOrder. Each kindOf
 * must list every setting that its applySettings reads, because checkLayout rejects any given
 * setting outside that list and the four that every kind takes.
 */
#include "layout.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <ustring.h>

unsigned givenSettings(const TControlSettings &s)
{
    // A setting counts as given only when it differs from a default-constructed TControlSettings,
    // so a row that spells out a default value, such as itemIndex -1, is not seen as giving it.
    const TControlSettings d;
    unsigned given = 0;
    const auto note = [&](bool differs, unsigned bit) { given |= differs ? bit : 0u; };
    note(s.caption != d.caption, setting::caption);
    note(s.items != d.items, setting::items);
    note(s.itemIndex != d.itemIndex, setting::itemIndex);
    note(s.minValue != d.minValue, setting::minValue);
    note(s.maxValue != d.maxValue, setting::maxValue);
    note(s.value != d.value, setting::value);
    note(s.columns != d.columns, setting::columns);
    note(s.rows != d.rows, setting::rows);
    note(s.columnWidth != d.columnWidth, setting::columnWidth);
    note(s.rowHeight != d.rowHeight, setting::rowHeight);
    note(s.color != d.color, setting::color);
    note(s.checked != d.checked, setting::checked);
    // Compares pointers, so any non-null name counts as given.
    note(s.focusControl != d.focusControl, setting::focusControl);
    note(s.readOnly != d.readOnly, setting::readOnly);
    note(s.wordWrap != d.wordWrap, setting::wordWrap);
    note(s.hidden != d.hidden, setting::hidden);
    note(s.disabled != d.disabled, setting::disabled);
    note(s.anchors != d.anchors, setting::anchors);
    note(s.accessibleName != d.accessibleName, setting::accessibleName);
    return given;
}

// Each kind's settings stand beside its applySettings, which uses them (a label's focus
// control is set by the builder, once every control exists).

TControlKind kindOf(std::type_identity<TPageControl>)
{
    // A page control takes none but the settings that every kind takes.
    return {"TPageControl", 0};
}

namespace layout_detail {

void notAPage(const char *name)
{
    // Raised by buildPart when a part built when shown has no rows, or when its first row does not
    // make a TTabSheet.
    throw std::logic_error(
        std::string("a part built when shown begins with its tab sheet, but its first row is ") + name);
}

} // namespace layout_detail

void applySettings(TPageControl &, const TControlSettings &) { }

TControlKind kindOf(std::type_identity<TTabSheet>)
{
    return {"TTabSheet", setting::caption};
}

void applySettings(TTabSheet &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TGroupBox>)
{
    return {"TGroupBox", setting::caption};
}

void applySettings(TGroupBox &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TLabel>)
{
    return {"TLabel", setting::caption | setting::color | setting::focusControl | setting::wordWrap};
}

void applySettings(TLabel &control, const TControlSettings &settings)
{
    control.SetWordWrap(settings.wordWrap);
    control.SetColor(settings.color);
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TRadioGroup>)
{
    return {"TRadioGroup", setting::caption | setting::items | setting::itemIndex};
}

void applySettings(TRadioGroup &control, const TControlSettings &settings)
{
    // The items go in before the index that selects among them.
    control.SetCaption(settings.caption);
    control.SetItems(settings.items);
    control.SetItemIndex(settings.itemIndex);
}

TControlKind kindOf(std::type_identity<TSpinEdit>)
{
    return {"TSpinEdit", setting::minValue | setting::maxValue | setting::value};
}

void applySettings(TSpinEdit &control, const TControlSettings &settings)
{
    // The range goes in before the value, so the value is set against the row's own range.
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
    return {"TEdit", setting::caption | setting::readOnly};
}

void applySettings(TEdit &control, const TControlSettings &settings)
{
    // An edit's caption setting is its text.
    control.SetText(settings.caption);
    control.SetReadOnly(settings.readOnly);
}

TControlKind kindOf(std::type_identity<TMemo>)
{
    return {"TMemo", setting::caption | setting::readOnly};
}

void applySettings(TMemo &control, const TControlSettings &settings)
{
    control.Add(settings.caption);
    control.SetReadOnly(settings.readOnly);
}

TControlKind kindOf(std::type_identity<TButton>)
{
    return {"TButton", setting::caption};
}

void applySettings(TButton &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
}

TControlKind kindOf(std::type_identity<TCheckBox>)
{
    return {"TCheckBox", setting::caption | setting::checked};
}

void applySettings(TCheckBox &control, const TControlSettings &settings)
{
    control.SetCaption(settings.caption);
    control.SetChecked(settings.checked);
}

TControlKind kindOf(std::type_identity<TStringGrid>)
{
    return {"TStringGrid", setting::columns | setting::rows | setting::columnWidth | setting::rowHeight};
}

void applySettings(TStringGrid &control, const TControlSettings &settings)
{
    control.SetColCount(settings.columns);
    control.SetRowCount(settings.rows);
    control.SetDefaultColWidth(settings.columnWidth);
    control.SetDefaultRowHeight(settings.rowHeight);
}

std::vector<TControl *> tabChain(std::u16string_view formName, const std::vector<TTabStop> &stops)
{
    // std::less<> lets find look up a string_view parent without building a std::u16string.
    std::map<std::u16string, std::vector<TTabStop>, std::less<>> byParent;
    for (const TTabStop &stop : stops)
        byParent[stop.parent].push_back(stop);
    // stable_sort keeps the non-stops, all of them -1, in row order; checkLayout has already
    // rejected equal orders among real stops of one parent.
    for (auto &[parent, children] : byParent)
        std::stable_sort(children.begin(), children.end(),
            // As unsigned, the -1 of controls that are no tab stops sorts last.
            [](const TTabStop &a, const TTabStop &b) { return unsigned(a.order) < unsigned(b.order); });

    std::vector<TControl *> chain;
    // Depth-first from the form: a stop joins the chain and its children follow it in place,
    // whether or not the container is a stop. Form children A (order 1) and G (order 0), with G's
    // children x (0) and y (1), give G, x, y, A. The lambda takes itself as an argument to
    // recurse.
    const auto visit = [&](const auto &self, std::u16string_view parent) -> void {
        const auto found = byParent.find(parent);
        // A control with no children has no entry in the map.
        if (found == byParent.end())
            return;
        for (const TTabStop &stop : found->second) {
            if (stop.order >= 0)
                chain.push_back(stop.control);
            self(self, stop.control->Name());
        }
    };
    // Rows whose parent chain never reaches the form are not visited and stay out of the chain.
    visit(visit, formName);
    return chain;
}

// buildPart calls this again with the grown stop list once a page built when shown has made its
// controls, so the whole order is always set at once.
void applyTabOrder(const TForm &form, const std::vector<TTabStop> &stops)
{
    std::vector<TControlPeer *> peers;
    for (TControl *control : tabChain(form.Name(), stops))
        peers.push_back(&control->peer());
    form.peer().setTabChain(peers);
}

namespace {

const char *settingName(unsigned bit)
{
    // Lists only the kind-specific bits; the four bits taken by every kind never count as ignored,
    // so they need no name.
    static const std::pair<unsigned, const char *> names[] = {{setting::caption, ".caption"},
        {setting::items, ".items"}, {setting::itemIndex, ".itemIndex"}, {setting::minValue, ".minValue"},
        {setting::maxValue, ".maxValue"}, {setting::value, ".value"}, {setting::columns, ".columns"},
        {setting::rows, ".rows"}, {setting::columnWidth, ".columnWidth"}, {setting::rowHeight, ".rowHeight"},
        {setting::color, ".color"}, {setting::checked, ".checked"}, {setting::focusControl, ".focusControl"},
        {setting::readOnly, ".readOnly"}, {setting::wordWrap, ".wordWrap"}};
    for (const auto &[each, name] : names)
        if (each == bit)
            return name;
    return "a setting";
}

// "row 3 (GroupBox4)": rows count from 1, as a reader counts the table's lines.
std::string rowName(std::span<const TRowFacts> rows, int i)
{
    return "row " + std::to_string(i + 1) + " (" + rows[std::size_t(i)].name + ")";
}

} // namespace

// Gathers every mistake before throwing, so one run reports the whole table.
void checkLayout(std::u16string_view formName, std::span<const TRowFacts> rows, int listSize)
{
    // The rows' names are char strings, so the form's name is compared as UTF-8.
    const std::string form = toUtf8(formName);
    const int count = int(rows.size());
    std::vector<std::string> mistakes;
    const auto mistake = [&](int i, const std::string &what) {
        mistakes.push_back(form + ", " + rowName(rows, i) + ": " + what);
    };
    const auto rowOf = [&](std::string_view name) {
        for (int j = 0; j < count; ++j)
            if (rows[std::size_t(j)].name == name)
                return j;
        return -1;
    };
    const unsigned everyKind
        = setting::hidden | setting::disabled | setting::anchors | setting::accessibleName;

    // boundBy[slot] is the first row that binds that member, or -1 while none has.
    std::vector<int> boundBy(std::size_t(listSize), -1);
    for (int i = 0; i < count; ++i) {
        const TRowFacts &row = rows[std::size_t(i)];
        // rowOf returns the first row with a name, so the first row passes and each later
        // duplicate is reported against it.
        if (row.name == form)
            mistake(i, "the name is the form's");
        else if (const int first = rowOf(row.name); first != i)
            mistake(i, "the name is taken by " + rowName(rows, first));

        // The form as parent needs no row; any other parent must be an earlier row, because
        // controls are created in row order and addControl finds a parent by name.
        if (row.parent != form) {
            const int parent = rowOf(row.parent);
            if (parent < 0)
                mistake(i, std::string("its parent ") + row.parent + " is no row of the form");
            else if (parent >= i)
                mistake(i, "its parent comes after it, in " + rowName(rows, parent));
        }

        // Runs only for tab stops and compares with earlier rows of the same parent; the break
        // keeps it to one report per row, so rows 2 and 5 both holding order 3 in one parent
        // report row 5 against row 2.
        for (int j = 0; j < i && row.tabOrder >= 0; ++j) {
            const TRowFacts &other = rows[std::size_t(j)];
            if (other.tabOrder == row.tabOrder && std::string_view(other.parent) == row.parent) {
                mistake(i,
                    "tab order " + std::to_string(row.tabOrder) + " in " + row.parent + " is taken by "
                        + rowName(rows, j));
                break;
            }
        }

        // Only the name is checked here; a non-label giving focusControl is caught by the kind
        // check below, since only TLabel takes that setting.
        if (row.focusControl && rowOf(row.focusControl) < 0)
            mistake(i, std::string("the control it names, ") + row.focusControl + ", is no row of the form");

        // A TButton row with checked true has ignored equal to setting::checked and reports that a
        // TButton takes no .checked.
        const unsigned ignored = row.given & ~(row.kind.settings | everyKind);
        // Walks the bits upwards and stops once bit exceeds ignored, giving one message per
        // ignored setting.
        for (unsigned bit = 1; bit <= ignored; bit <<= 1)
            if (ignored & bit)
                mistake(i, std::string("a ") + row.kind.name + " takes no " + settingName(bit));

        // Slot -1 comes from appendFacts when the member lies outside the control list; a slot
        // that is already bound names its first row.
        if (row.slot < 0)
            mistake(i, "its member is not in the form's control list");
        else if (int &by = boundBy[std::size_t(row.slot)]; by >= 0)
            mistake(i, "its member is bound by " + rowName(rows, by) + " too");
        else
            by = i;
    }

    // The list declares its members in order: an unbound one is known by the one before it.
    for (int slot = 0; slot < listSize; ++slot) {
        if (boundBy[std::size_t(slot)] >= 0)
            continue;
        // before is -1 when the previous member is unbound as well, and the message then falls
        // back to the generic wording.
        const int before = slot > 0 ? boundBy[std::size_t(slot - 1)] : -1;
        const std::string which = slot == 0 ? std::string("the first control member")
            : before >= 0 ? "the control member after " + std::string(rows[std::size_t(before)].name)
                          : std::string("a control member");
        // Members count from 1, as rows do.
        mistakes.push_back(form + ": no row binds " + which + " (member " + std::to_string(slot + 1) + " of "
            + std::to_string(listSize) + " in the control list), which would stay a null pointer");
    }

    if (mistakes.empty())
        return;
    std::string message = "layout table mistakes:";
    for (const std::string &m : mistakes)
        message += "\n  " + m;
    // One std::logic_error carries one indented line per mistake.
    throw std::logic_error(message);
}
