#include "formcoldata.h"

#include "csvline.h"

#include <codepage.h>
#include <exceptions.h>
#include <formmain.h>
#include <stringlist.h>
#include <yearcell.h>

using namespace Qt::StringLiterals;

TFormColData *FormColData = nullptr;

TFormColData::TFormColData()
    : SaveDlgCalData(saveDialog())
{
    buildForm(*this, static_cast<const TFormColDataControls &>(*this), formLayout(), controlRows());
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

void TFormColData::checkIsCheked()
{
    BtnOutput->SetEnabled(
        ChkAllOut->Checked() || ChkYear->Checked() || ChkWagou->Checked() || ChkWagouYomi->Checked());
}

void TFormColData::ChkAllOutClick()
{
    GrpOutEle->SetVisible(!ChkAllOut->Checked());
    checkIsCheked();
}

void TFormColData::ChkYearClick()
{
    checkIsCheked();
}

void TFormColData::ChkWagouClick()
{
    checkIsCheked();
}

void TFormColData::ChkWagouYomiClick()
{
    checkIsCheked();
}

QString TFormColData::exportField(int col, int row) const
{
    const QString cell = GridCalData->Cells(col, row);
    const QString character = CodePage932::firstUnencodable(cell);
    if (!character.isEmpty())
        throw EEncodingError(
            u"%1 行目の「%2」にある文字「%3」はシフトJIS (コードページ 932) で書けないため、出力しませんでした。"_s
                .arg(QString::number(row), GridCalData->Cells(col, 0), character));
    return csvField(cell);
}

void TFormColData::BtnOutputClick()
{
    if (!SaveDlgCalData.Execute())
        return;
    const ExportColumns columns {
        ChkAllOut->Checked(), ChkYear->Checked(), ChkWagou->Checked(), ChkWagouYomi->Checked()};
    TStringList lines;
    for (int row = GridCalData->FixedRows(); row < GridCalData->RowCount(); ++row)
        lines.Add(exportLine(exportField(0, row), exportField(1, row), exportField(2, row), columns));
    lines.SaveToFile(SaveDlgCalData.FileName());
}
