#include "formcoldata.h"

#include <formmain.h>
#include <yearcell.h>

using namespace Qt::StringLiterals;

TFormColData *FormColData = nullptr;

TFormColData::TFormColData()
{
    buildForm(*this, formLayout(), controlRows());
}

void TFormColData::FormCreate()
{
    Loaded = false;
}

void TFormColData::FormShow()
{
    if (!Loaded) {
        loadCalData();
        Loaded = true;
    }
}

void TFormColData::loadCalData()
{
    const TCalDataArray &table = FormMain->eraTable();
    GridCalData->SetCells(0, 0, u"元年の年(西暦)"_s);
    GridCalData->SetCells(1, 0, u"年号"_s);
    GridCalData->SetCells(2, 0, u"読み"_s);
    const int fixed = GridCalData->FixedRows();
    GridCalData->SetRowCount(int(table.size()) + fixed);
    for (int i = 0; i < table.size(); ++i) {
        GridCalData->SetCells(0, i + fixed, yearCellText(table[i].Year));
        GridCalData->SetCells(1, i + fixed, table[i].Wagou);
        GridCalData->SetCells(2, i + fixed, table[i].WagouYomi);
    }
}

void TFormColData::ChkAddYearClick()
{
    const bool withSuffix = ChkAddYear->Checked();
    for (int row = GridCalData->FixedRows(); row < GridCalData->RowCount(); ++row) {
        const QString cell = GridCalData->Cells(0, row);
        GridCalData->SetCells(0, row, withSuffix ? withYearSuffix(cell) : withoutYearSuffix(cell));
    }
}

void TFormColData::Button1Click()
{
    Close();
}
