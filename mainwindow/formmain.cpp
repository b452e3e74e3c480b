#include "formmain.h"

#include <age.h>
#include <application.h>
#include <currentyear.h>
#include <eraentry.h>
#include <eratable.h>
#include <eratowestern.h>
#include <eto.h>
#include <exceptions.h>
#include <fieldvalue.h>
#include <modernera.h>
#include <normalize.h>
#include <programfiles.h>
#include <stringlist.h>
#include <syspath.h>
#include <sysutils.h>
#include <ustring.h>
#include <westerntoera.h>

TFormMain *FormMain = nullptr;

namespace {

// The program's files, for the executable that runs.
TProgramFiles programFiles()
{
    return TProgramFiles(Application->ExeName());
}

// A result that does not exist (a year before its era began, an age before birth) shows as a row
// of dashes, which a screen reader would spell out dash by dash: it reads 該当なし instead.
void showResult(TLabel *label, std::u16string_view text)
{
    const std::u16string_view spoken = text == u"--------" ? u"該当なし" : u"";
    if (!spoken.empty())
        label->SetAccessibleName(spoken);
    label->SetColor(TTextColor::Default);
    label->SetCaption(text);
    if (spoken.empty())
        label->SetAccessibleName(spoken);
}

void showError(TLabel *label, std::u16string_view text)
{
    label->SetAccessibleName({});
    label->SetColor(TTextColor::Red);
    label->SetCaption(text);
}

// What a result label too narrow for the whole message says of a year out of its field's range;
// the wide label beside it says the rest.
constexpr char16_t outOfRange[] = u"範囲外";

} // namespace

TFormMain::TFormMain()
{
    buildForm(*this, static_cast<const TFormMainControls &>(*this), formLayout(), controlRows(),
        DateTab.formPart());
}

void TFormMain::FormShow()
{
    ChangeWaToSeiNormal();
    ChangeSeiToWaNormal();
    loadJpnCal();
    fillEraPicker();
    ChangeSeiToWa();
    boundEraRanges();
    SettingFile = programFiles().settingsFile();
    const bool noFolder = SettingFile.empty();
    loadSetting();
    if (noFolder)
        throw EFCreateError(formatText(
            u"ウィンドウの位置とタブを保存できません: %1。", {programFiles().settingsFolderProblem()}));
}

// Saving needs the settings read at start-up: without them it would overwrite the stored place
// with the one the system chose (SettingFile stays empty then, and is emptied again when the
// file could not be read).
void TFormMain::FormDestroy()
{
    if (!SettingFile.empty())
        saveSetting();
}

std::u16string TFormMain::settingsToRead() const
{
    return programFiles().settingsToRead(SettingFile);
}

void TFormMain::makeSettingsFolder() const
{
    programFiles().makeSettingsFolder(SettingFile);
}

std::vector<TProgramFiles::OwnFile> TFormMain::ownFiles() const
{
    return programFiles().ownFiles(SettingFile);
}

void TFormMain::fillEraPicker()
{
    std::vector<std::u16string> keys = eraKeys(JpnCalData);
    JpnCalSearch = EraSearch(keys);
    TEraPicker::fill(*ComboWareki, std::move(keys));
    ChangeWaToSei();
}

void TFormMain::boundEraRanges()
{
    const int last = int(JpnCalData.size()) - 1;
    SpinEditBefWaRange->SetMaxValue(last);
    SpinEditAftWaRange->SetMaxValue(last);
}

void TFormMain::loadJpnCal()
{
    TProgramFiles::requireDataFolder(Application->ExeName());
    loadEraTable(programFiles().dataFile(u"JapCalData.dat"), JpnCalData,
        [this](
            std::vector<std::u16string> &fields, std::u16string_view line) { GetJpnCalEle(fields, line); });
}

void TFormMain::GetJpnCalEle(std::vector<std::u16string> &fields, std::u16string_view line)
{
    appendEraFields(fields, line);
}

void TFormMain::raiseNonPositiveYear(TSpinEdit *field)
{
    if (!field->Text().empty() && field->Value() <= 0)
        field->SetValue(0);
}

void TFormMain::ChangeWaToSei()
{
    const auto n = normalizeField(SpinWaYear);
    if (!n)
        return;
    if (const std::u16string error = rangeError(*SpinWaYear, *n, u"年"); !error.empty()) {
        EditWaToSei->SetColor(TTextColor::Red);
        EditWaToSei->SetText(error);
        return;
    }
    const auto era = JpnCalPicker.era(*ComboWareki);
    if (!era)
        return;
    EditWaToSei->SetColor(TTextColor::Default);
    EditWaToSei->SetText(eraToWesternText(JpnCalData[*era], *n));
}

void TFormMain::ComboWarekiChange()
{
    ChangeWaToSei();
}

void TFormMain::ComboWarekiKeyPress(char16_t &key)
{
    if (JpnCalPicker.keyPress(*ComboWareki, key))
        ChangeWaToSei();
}

void TFormMain::ComboWarekiCandidates(std::u16string_view text, TCandidateLines &lines)
{
    JpnCalPicker.candidates(text, lines);
}

void TFormMain::SpinWaYearChange()
{
    ChangeWaToSei();
}

void TFormMain::SpinWaYearKeyUp(int)
{
    raiseNonPositiveYear(SpinWaYear);
}

// While the Western year field holds no number (emptied, or a sign still waiting for its digits)
// the listing is empty: the field's lowest value, which it would read as, is no year that the
// user asked for.
void TFormMain::ChangeSeiToWa()
{
    const TMemoUpdate update(*MemoWaList);
    MemoWaList->Clear();
    const std::optional<int> year = TryStrToInt(SpinSeiYear->Text());
    if (!year)
        return;
    if (const std::u16string error = rangeError(*SpinSeiYear, *year, u"西暦年"); !error.empty()) {
        MemoWaList->SetColor(TTextColor::Red);
        MemoWaList->Add(error);
        return;
    }
    MemoWaList->SetColor(TTextColor::Default);
    const int y = *year;
    const auto current = currentEraIndex(JpnCalData, y);
    if (!current)
        return;
    const ListingRange range
        = listingRange(JpnCalData.size(), *current, SpinEditBefWaRange->Value(), SpinEditAftWaRange->Value());
    for (std::size_t k = range.first; k < range.first + range.count; ++k)
        MemoWaList->Add(eraListingLine(JpnCalData[k], eraYearOf(JpnCalData[k], y)));
}

void TFormMain::SpinSeiYearChange()
{
    normalizeField(SpinSeiYear);
    ChangeSeiToWa();
}

void TFormMain::boundRangeField(TSpinEdit *field)
{
    if (!normalizeField(field))
        return;
    if (field->Value() < 0)
        field->SetValue(0);
    if (field->Value() > field->MaxValue())
        field->SetValue(field->MaxValue());
    ChangeSeiToWa();
}

void TFormMain::SpinEditBefWaRangeChange()
{
    boundRangeField(SpinEditBefWaRange);
}

void TFormMain::SpinEditAftWaRangeChange()
{
    boundRangeField(SpinEditAftWaRange);
}

void TFormMain::ChangeWaToSeiNormal()
{
    const auto n = normalizeField(SpinWaYear2);
    if (!n)
        return;
    if (const std::u16string error = rangeError(*SpinWaYear2, *n, u"年"); !error.empty()) {
        showError(resAD, outOfRange);
        showError(resEtoAD, error);
        showResult(resAgeAD, {});
        return;
    }
    const int offset = modernEraOffset(RadioGroup1->ItemIndex());
    showResult(resAD, modernEraToWesternText(*n, offset));
    showEtoAndAge(std::int64_t(*n) + offset, resEtoAD, resAgeAD);
}

void TFormMain::ChangeSeiToWaNormal()
{
    const auto y = normalizeField(SpinSeiYear2);
    if (!y)
        return;
    TLabel *const results[] = {resMeiji, resTaisyou, resSyouwa, resHeisei, resReiwa};
    if (const std::u16string error = rangeError(*SpinSeiYear2, *y, u"西暦年"); !error.empty()) {
        for (TLabel *result : results)
            showError(result, outOfRange);
        showError(resEtoSei, error);
        showResult(resAgeSei, {});
        return;
    }
    for (std::size_t i = 0; i < modernEras.size(); ++i)
        showResult(results[i], westernToModernEraText(*y, modernEras[i].offset));
    showEtoAndAge(*y, resEtoSei, resAgeSei);
}

void TFormMain::showEtoAndAge(std::int64_t year, TLabel *eto, TLabel *age)
{
    showResult(eto, etoText(year));
    showResult(age, ageText(year, CurrentYear()));
}

void TFormMain::RadioGroup1Click()
{
    ChangeWaToSeiNormal();
}

void TFormMain::SpinWaYear2Change()
{
    ChangeWaToSeiNormal();
}

void TFormMain::SpinWaYear2KeyUp(int)
{
    raiseNonPositiveYear(SpinWaYear2);
}

void TFormMain::SpinSeiYear2Change()
{
    ChangeSeiToWaNormal();
}

void TFormMain::BtnShowCalDataClick()
{
    Application->FindForm(u"FormColData")->Show();
}
