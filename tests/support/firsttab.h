#pragma once

// The first tab's year fields and results, for the tests of its quick conversion.

#include "program.h"

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

class FirstTabTest : public ProgramTest {
protected:
    void SetUp() override
    {
        useShippedEraFile();
        start();
        ASSERT_EQ(errors, QStringList());
        eraYear = find<QAbstractSpinBox>(QStringLiteral("SpinWaYear2"));
        westernYear = find<QAbstractSpinBox>(QStringLiteral("SpinSeiYear2"));
    }
    QString label(const char *name) const { return find<QLabel>(QString::fromUtf8(name))->text(); }
    // Clicks the era's item of the radio group.
    void choose(const QString &era)
    {
        for (auto *button : find<QGroupBox>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>())
            if (button->text() == era)
                QTest::mouseClick(button, Qt::LeftButton);
    }

    QAbstractSpinBox *eraYear = nullptr;
    QAbstractSpinBox *westernYear = nullptr;
};
