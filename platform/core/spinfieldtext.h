#pragma once

#include <QString>

// Maps characters typed with an input method to the ones a spin field takes: full-width
// digits and signs become their ASCII forms; everything else stays as it is.
QString spinFieldInput(QStringView text);
// Whether a spin field takes the character: digits, signs and the decimal separator.
bool isSpinFieldCharacter(QChar c);
