/*
 * Integer spin field over TCustomEdit's text. The text is the only stored value: Value parses it,
 * and program writes go through SetValue's clamp. Steps, bounds and key releases from the peer
 * arrive through the private overrides.
 */
#include "spinedit.h"

#include <sysutils.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ustring.h>

TSpinEdit::TSpinEdit(TParent &parent, std::u16string_view name)
    : TCustomEdit(parent, name)
{
    setPeer(frontEnd().createSpinEdit(parent.containerPeer(), name, editSink(), *this));
}

int TSpinEdit::Value() const
{
    // Text that is not an integer, empty included, reads as MinValue; with the default bounds that
    // is 0.
    return TryStrToInt(Text()).value_or(m_minValue);
}

bool TSpinEdit::unbounded() const
{
    return m_minValue == m_maxValue;
}

int TSpinEdit::clamped(int value) const
{
    if (unbounded())
        return value;
    // The upper bound is never below MinValue, so MinValue 5 with MaxValue 3 clamps every value to
    // 5.
    return std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue));
}

void TSpinEdit::SetValue(int value)
{
    SetText(decimalText(clamped(value)));
}

void TSpinEdit::textChanged()
{
    peerOf<TSpinEditPeer>(*this).announceValue(Value());
}

// Equal bounds mean none: the whole range of int.
int TSpinEdit::minimum() const
{
    return unbounded() ? std::numeric_limits<int>::min() : m_minValue;
}

int TSpinEdit::maximum() const
{
    return unbounded() ? std::numeric_limits<int>::max() : m_maxValue;
}

void TSpinEdit::stepBy(int steps)
{
    // Widened to 64 bits: Value 2147483647 plus one step of 1 gives 2147483648, which the clamp
    // below brings back to the int maximum before SetValue applies the field's bounds.
    const std::int64_t target = std::int64_t(Value()) + std::int64_t(steps) * m_increment;
    SetValue(int(
        std::clamp<std::int64_t>(target, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void TSpinEdit::keyReleased(int key)
{
    if (OnKeyUp)
        dispatchEvent(form(), [&] { OnKeyUp(key); });
}
