#pragma once

#include "stdctrls.h"

class SpinBoxWidget;

// A numeric spin field: a one-line text with up and down buttons. Its text may hold anything
// that the user typed; Value reads it as an integer.
class TSpinEdit : public TCustomEdit {
public:
    TSpinEdit(QWidget *parent, const QString &name);

    // The text as an integer, or MinValue when the text is not one (an empty text included).
    int Value() const;
    // Clamps value into [MinValue, MaxValue] (no bounds when the two are equal) and writes
    // its decimal text.
    void SetValue(int value);

    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    // Changes only the bound: the current value is clamped at the next write.
    void SetMaxValue(int value) { m_maxValue = value; }

    TKeyEvent OnKeyUp;

private:
    friend class SpinBoxWidget;
    TSpinEdit(SpinBoxWidget *box, const QString &name);
    void textChanged() override;
    bool unbounded() const;
    int clamped(int value) const;
    void step(int steps);
    void focusLeft();
    void keyReleased(int key);

    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
};
