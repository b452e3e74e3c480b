#pragma once

#include "stdctrls.h"

// A numeric spin field: a one-line text with up and down buttons. Its text may hold anything
// that the user typed, a number out of the bounds too, which stays as typed when the field is
// left (the window tells it as an error); Value reads it as an integer.
class TSpinEdit : public TCustomEdit, private TSpinSink {
public:
    TSpinEdit(TParent &parent, std::u16string_view name);

    // The text as an integer, or MinValue when the text is not one (an empty text included).
    int Value() const;
    // Clamps value into [MinValue, MaxValue] (no bounds when the two are equal) and writes
    // its decimal text.
    void SetValue(int value);

    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    // Changes only the bound: the current value is clamped at the next write.
    void SetMaxValue(int value) { m_maxValue = value; }

    TKeyEvent OnKeyUp;

private:
    void textChanged() override;
    bool unbounded() const;
    int clamped(int value) const;

    void stepBy(int steps) override;
    void keyReleased(int key) override;
    int value() const override { return Value(); }
    void setValue(int value) override { SetValue(value); }
    int minimum() const override;
    int maximum() const override;
    int stepSize() const override { return m_increment; }

    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
};
