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
