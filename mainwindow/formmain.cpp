#include "formmain.h"

#include <age.h>
#include <application.h>
#include <currentyear.h>
#include <eraentry.h>
#include <eratable.h>
#include <eratowestern.h>
#include <eto.h>
#include <exceptions.h>
#include <modernera.h>
#include <normalize.h>
#include <programfiles.h>
#include <stringlist.h>
#include <syspath.h>
#include <sysutils.h>
#include <westerntoera.h>

using namespace Qt::StringLiterals;

TFormMain *FormMain = nullptr;

namespace {

// The candidate list shows this many eras, and then how many more there are.
constexpr qsizetype listedCandidates = 50;

// The program's files, for the executable that runs.
TProgramFiles programFiles()
{
    return TProgramFiles(Application->ExeName().toStdU16String());
}

// A file in the data folder beside the executable.
QString dataFilePath(const QString &fileName)
{
    return QStringView(programFiles().dataFile(fileName.toStdU16String())).toString();
}

// Brackets a batch of changes to the memo's lines; the batch ends on every path.
class MemoUpdate {
public:
    explicit MemoUpdate(TMemo *memo)
        : m_memo(memo)
    {
        m_memo->BeginUpdate();
    }
    ~MemoUpdate() { m_memo->EndUpdate(); }
    MemoUpdate(const MemoUpdate &) = delete;
    MemoUpdate &operator=(const MemoUpdate &) = delete;

private:
    TMemo *m_memo;
};

// A result that does not exist (a year before its era began, an age before birth) shows as a row
// of dashes, which a screen reader would spell out dash by dash: it reads 該当なし instead.
void showResult(TLabel *label, const QString &text)
{
    const QString spoken = text == u"--------" ? u"該当なし"_s : QString();
    if (!spoken.isEmpty())
        label->SetAccessibleName(spoken);
    label->SetCaption(text);
    if (spoken.isEmpty())
        label->SetAccessibleName(spoken);
}

} // namespace

TFormMain::TFormMain()
{
    buildForm(*this, static_cast<const TFormMainControls &>(*this), formLayout(), controlRows());
}

void TFormMain::FormShow()
{
    ChangeWaToSeiNormal();
    ChangeSeiToWaNormal();
    loadJpnCal();
    fillEraPicker();
    ChangeSeiToWa();
    boundEraRanges();
    SettingFile = QStringView(programFiles().settingsFile()).toString();
    const bool noFolder = SettingFile.isEmpty();
    loadSetting();
    if (noFolder)
        throw EFCreateError(u"ウィンドウの位置とタブを保存できません: %1。"_s
                                .arg(QStringView(programFiles().settingsFolderProblem()).toString())
                                .toStdU16String());
}

// Saving needs the settings read at start-up: without them it would overwrite the stored place
// with the one the system chose (SettingFile stays empty then, and is emptied again when the
// file could not be read).
void TFormMain::FormDestroy()
{
    if (!SettingFile.isEmpty())
        saveSetting();
}

QString TFormMain::settingsToRead() const
{
    return QStringView(programFiles().settingsToRead(SettingFile.toStdU16String())).toString();
}

void TFormMain::makeSettingsFolder() const
{
    programFiles().makeSettingsFolder(SettingFile.toStdU16String());
}

QList<TFormMain::OwnFile> TFormMain::ownFiles() const
{
    QList<OwnFile> files;
    for (const TProgramFiles::OwnFile &own : programFiles().ownFiles(SettingFile.toStdU16String()))
        files.append({QStringView(own.path).toString(), QStringView(own.what).toString()});
    return files;
}

void TFormMain::fillEraPicker()
{
    QStringList keys;
    std::vector<std::u16string> searchKeys;
    keys.reserve(JpnCalData.size());
    searchKeys.reserve(JpnCalData.size());
    for (const TCalData &era : std::as_const(JpnCalData)) {
        searchKeys.push_back(eraKey(era));
        keys.append(QStringView(searchKeys.back()).toString());
    }
    ComboWareki->SetItems(keys);
    JpnCalSearch = EraSearch(searchKeys);
    ComboWareki->SetItemIndex(0);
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
    loadEraTable(dataFilePath(u"JapCalData.dat"_s).toStdU16String(), JpnCalData,
        [this](
            std::vector<std::u16string> &fields, std::u16string_view line) { GetJpnCalEle(fields, line); });
}

void TFormMain::GetJpnCalEle(std::vector<std::u16string> &fields, std::u16string_view line)
{
    appendEraFields(fields, line);
}

std::optional<int> TFormMain::normalizeField(TSpinEdit *field)
{
    const auto value = normalizedFieldValue(field->Text().toStdU16String());
    if (value)
        field->SetText(QString::number(*value));
    return value;
}

void TFormMain::raiseNonPositiveYear(TSpinEdit *field)
{
    if (!field->Text().isEmpty() && field->Value() <= 0)
        field->SetValue(0);
}

void TFormMain::ChangeWaToSei()
{
    const auto n = normalizeField(SpinWaYear);
    if (!n)
        return;
    const auto era = findEraByKey(JpnCalData, ComboWareki->Text().toStdU16String());
    if (!era)
        return;
    EditWaToSei->SetText(QStringView(eraToWesternText(JpnCalData[*era], *n)).toString());
}

void TFormMain::ComboWarekiChange()
{
    ChangeWaToSei();
}

void TFormMain::ComboWarekiKeyPress(QChar &key)
{
    if (key != u'\r')
        return;
    const auto found = JpnCalSearch.find(ComboWareki->Text().toStdU16String());
    if (found) {
        ComboWareki->SetText(ComboWareki->Item(int(*found)));
        ComboWareki->SetItemIndex(int(*found));
    } else {
        ComboWareki->SetText(u"検索失敗"_s);
    }
    ComboWareki->SelectAll();
    ChangeWaToSei();
    key = QChar();
}

void TFormMain::ComboWarekiCandidates(const QString &text, TCandidateLines &lines)
{
    const EraSearch::Matches found = JpnCalSearch.matching(text.toStdU16String(), listedCandidates);
    for (const std::size_t era : found.first)
        lines.append({QStringView(eraCandidateLine(JpnCalData[era])).toString(), int(era)});
    if (found.total > found.first.size())
        lines.append({QStringView(moreCandidatesLine(found.total - found.first.size())).toString()});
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
    const MemoUpdate update(MemoWaList);
    MemoWaList->Clear();
    const std::optional<int> year = TryStrToInt(SpinSeiYear->Text().toStdU16String());
    if (!year)
        return;
    const int y = *year;
    const auto current = currentEraIndex(JpnCalData, y);
    if (!current)
        return;
    const ListingRange range
        = listingRange(JpnCalData.size(), *current, SpinEditBefWaRange->Value(), SpinEditAftWaRange->Value());
    for (std::size_t k = range.first; k < range.first + range.count; ++k)
        MemoWaList->Add(QStringView(eraListingLine(JpnCalData[k], eraYearOf(JpnCalData[k], y))).toString());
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
    const int offset = modernEraOffset(RadioGroup1->ItemIndex());
    resAD->SetCaption(QStringView(modernEraToWesternText(*n, offset)).toString());
    showEtoAndAge(qint64(*n) + offset, resEtoAD, resAgeAD);
}

void TFormMain::ChangeSeiToWaNormal()
{
    const auto y = normalizeField(SpinSeiYear2);
    if (!y)
        return;
    TLabel *const results[] = {resMeiji, resTaisyou, resSyouwa, resHeisei, resReiwa};
    for (std::size_t i = 0; i < modernEras.size(); ++i)
        showResult(results[i], QStringView(westernToModernEraText(*y, modernEras[i].offset)).toString());
    showEtoAndAge(*y, resEtoSei, resAgeSei);
}

void TFormMain::showEtoAndAge(qint64 year, TLabel *eto, TLabel *age)
{
    eto->SetCaption(QStringView(etoText(year)).toString());
    showResult(age, QStringView(ageText(year, CurrentYear())).toString());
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
    Application->FindForm(u"FormColData"_s)->Show();
}
