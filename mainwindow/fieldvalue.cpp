/*
 * Reads the window's numeric fields: one rewrites a field into its normal decimal text, the other
 * words the error of a value outside the field's bounds.
 */
#include "fieldvalue.h"

#include <normalize.h>
#include <spinedit.h>
#include <ustring.h>

std::optional<int> normalizeField(TSpinEdit *field)
{
    const auto value = normalizedFieldValue(field->Text());
    if (value)
        field->SetText(decimalText(*value));
    return value;
}

std::u16string rangeError(const TSpinEdit &field, int value, std::u16string_view what)
{
    // Equal bounds count as unbounded, so no error is given.
    if (field.MinValue() == field.MaxValue() || (value >= field.MinValue() && value <= field.MaxValue()))
        return {};
    return formatText(u"%1「%2」は範囲外です: %3から%4までです。",
        {std::u16string(what), decimalText(value), decimalText(field.MinValue()),
            decimalText(field.MaxValue())});
}
