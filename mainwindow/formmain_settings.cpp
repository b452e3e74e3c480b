#include "formmain.h"

#include <exceptions.h>
#include <inifile.h>
#include <syspath.h>
#include <ustring.h>

// Places the window where it was left, keeping at least 100 pixels of it on the screen, and
// shows the tab last shown.
void TFormMain::loadSetting()
{
    const std::u16string source = settingsToRead();
    const TIniFile settings = [&] {
        try {
            return TIniFile(source);
        } catch (const Exception &) {
            // A settings file that could not be read is not rewritten at the end of the run: that
            // would replace what it holds.
            if (source == SettingFile)
                SettingFile.clear();
            throw;
        }
    }();
    const TWorkArea area = WorkArea();

    int left = settings.ReadInteger(u"Window", u"Left", Left());
    if (left < 100 - Width())
        left = 100 - Width();
    if (left > area.right - 100)
        left = area.right - 100;
    int top = settings.ReadInteger(u"Window", u"Top", Top());
    if (top < 0)
        top = 0;
    if (top > area.bottom - 100)
        top = area.bottom - 100;
    // Moving only when needed leaves a window without stored settings where the system put it.
    if (left != Left())
        SetLeft(left);
    if (top != Top())
        SetTop(top);

    try {
        PageControl1->SetActivePageIndex(
            settings.ReadInteger(u"Tab", u"Index", PageControl1->ActivePageIndex()));
    } catch (const EListError &error) {
        throw EListError(
            formatText(u"設定ファイル %1 の [Tab] の Index: %2", {displayPath(source), error.Message()}));
    }
}

void TFormMain::saveSetting()
{
    TIniFile settings(SettingFile);
    settings.WriteString(u"Window", u"Left", decimalText(Left()));
    settings.WriteString(u"Window", u"Top", decimalText(Top()));
    settings.WriteString(u"Tab", u"Index", decimalText(PageControl1->ActivePageIndex()));
    // One write of the three keys: a run ended part way leaves the old settings or the new.
    makeSettingsFolder();
    settings.UpdateFile();
}
