// The cost of single user events through the real widgets of the running program.
// NENRIN_BENCH_TABLES lists the era tables as NAME=FOLDER pairs separated by commas, each
// folder holding data/JapCalData.dat; every benchmark runs once per table.

#include <application.h>
#include <entry.h>
#include <savedialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

QWidget *widget(const char *name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name))
            return top;
        if (auto *found = top->findChild<QWidget *>(QString::fromLatin1(name)))
            return found;
    }
    std::fprintf(stderr, "no widget %s\n", name);
    std::abort();
}

void typeInto(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

// One run of the program on a table, on its second tab or on the one given.
class Program {
public:
    explicit Program(const QString &folder, int tab = 1)
    {
        TApplication::overrideExeName((folder + QStringLiteral("/nenrin")).toStdU16String());
        TApplication::overrideErrorReport([](const std::u16string &message) {
            std::fprintf(stderr, "error: %s\n", qPrintable(QStringView(message).toString()));
            std::abort();
        });
        Nenrin::createWindows();
        static_cast<QTabWidget *>(widget("PageControl1"))->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    ~Program() { Nenrin::destroyWindows(); }
};

// Runs one event and lets the window repaint, as the next frame does.
template <class Event> void frame(Event event)
{
    event();
    QApplication::processEvents();
}

// One keystroke after another into a field, the two keys in turn, so that every one changes it.
void alternatingKeys(benchmark::State &state, QWidget *field, Qt::Key first, Qt::Key second)
{
    bool useFirst = true;
    for (auto _ : state) {
        frame([&] { QTest::keyClick(field, useFirst ? first : second); });
        useFirst = !useFirst;
    }
}

void seiYearKeystroke(benchmark::State &state, const QString &folder)
{
    const Program program(folder);
    typeInto(widget("SpinEditBefWaRange"), QStringLiteral("10"));
    typeInto(widget("SpinEditAftWaRange"), QStringLiteral("10"));
    alternatingKeys(state, widget("SpinSeiYear"), Qt::Key_Up, Qt::Key_Down);
}

void waYearKeystroke(benchmark::State &state, const QString &folder)
{
    const Program program(folder);
    alternatingKeys(state, widget("SpinWaYear"), Qt::Key_Up, Qt::Key_Down);
}

void pickerCharacter(benchmark::State &state, const QString &folder)
{
    const Program program(folder);
    alternatingKeys(state, widget("ComboWareki"), Qt::Key_A, Qt::Key_Backspace);
}

// Every keystroke lists the candidates again: う is in most readings of every table, so the
// list is full (50 lines and how many more) for the generated tables.
void pickerCandidates(benchmark::State &state, const QString &folder)
{
    const Program program(folder);
    QWidget *picker = widget("ComboWareki");
    typeInto(picker, QStringLiteral("う"));
    if (!widget("ComboWarekiCandidates")->isVisible()) {
        std::fprintf(stderr, "no candidate list\n");
        std::abort();
    }
    alternatingKeys(state, picker, Qt::Key_1, Qt::Key_Backspace);
}

void failedEnterSearch(benchmark::State &state, const QString &folder)
{
    const Program program(folder);
    QWidget *picker = widget("ComboWareki");
    typeInto(picker, QStringLiteral("該当なし"));
    for (auto _ : state)
        frame([&] { QTest::keyClick(picker, Qt::Key_Return); });
}

void openEraList(benchmark::State &state, const QString &folder)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            const Program program(folder);
            state.ResumeTiming();
            frame([] {
                QTest::mouseClick(static_cast<QAbstractButton *>(widget("BtnShowCalData")), Qt::LeftButton);
            });
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void exportList(benchmark::State &state, const QString &folder)
{
    const Program program(folder);
    QTest::mouseClick(static_cast<QAbstractButton *>(widget("BtnShowCalData")), Qt::LeftButton);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("export.csv"));
    TSaveDialog::overrideAnswer(
        [&](const TSaveDialog &) { return std::optional<std::u16string>(path.toStdU16String()); });
    QWidget *button = widget("FormColData")->findChild<QWidget *>(QStringLiteral("BtnOutput"));
    for (auto _ : state)
        frame([&] { QTest::mouseClick(static_cast<QAbstractButton *>(button), Qt::LeftButton); });
    TSaveDialog::overrideAnswer({});
}

// The date tab: its first showing reads the era start file and builds the calendar.
constexpr int dateTab = 2;

void openDateTab(benchmark::State &state, const QString &folder)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            const Program program(folder, 0);
            state.ResumeTiming();
            frame([] { static_cast<QTabWidget *>(widget("PageControl1"))->setCurrentIndex(dateTab); });
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// A day field stepped across 明治's first day, 慶応4年9月7日 and 8日 (1868-10-22 and 23): each
// keystroke converts and writes every reading of the day.
void dateWaDayKeystroke(benchmark::State &state, const QString &folder)
{
    const Program program(folder, dateTab);
    typeInto(widget("ComboDateEra"), QStringLiteral("慶応[けいおう]"));
    typeInto(widget("SpinDateWaYear"), QStringLiteral("4"));
    typeInto(widget("SpinDateWaMonth"), QStringLiteral("9"));
    typeInto(widget("SpinDateWaDay"), QStringLiteral("7"));
    alternatingKeys(state, widget("SpinDateWaDay"), Qt::Key_Up, Qt::Key_Down);
}

void dateSeiDayKeystroke(benchmark::State &state, const QString &folder)
{
    const Program program(folder, dateTab);
    typeInto(widget("SpinDateSeiYear"), QStringLiteral("1868"));
    typeInto(widget("SpinDateSeiMonth"), QStringLiteral("10"));
    typeInto(widget("SpinDateSeiDay"), QStringLiteral("22"));
    alternatingKeys(state, widget("SpinDateSeiDay"), Qt::Key_Up, Qt::Key_Down);
}

// A date of 30 characters pasted into the free-form line, read and converted; two dates in turn,
// so that every paste changes the fields.
void dateTextPaste(benchmark::State &state, const QString &folder)
{
    const Program program(folder, dateTab);
    QWidget *line = widget("EditDateText");
    const QString dates[] = {QStringLiteral("　天平勝宝 元年 閏 五月 二十九日　　　　　　　　　　　　"),
        QStringLiteral("　天平勝宝 元年 閏 五月 二十八日　　　　　　　　　　　　")};
    bool first = true;
    for (auto _ : state) {
        frame([&] { typeInto(line, dates[first ? 0 : 1]); });
        first = !first;
    }
}

struct EventBenchmark {
    const char *name;
    void (*run)(benchmark::State &, const QString &);
    int iterations; // 0: as many as the library needs
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList tables = qEnvironmentVariable("NENRIN_BENCH_TABLES").split(u',', Qt::SkipEmptyParts);
    if (tables.isEmpty()) {
        std::fprintf(stderr, "set NENRIN_BENCH_TABLES to NAME=FOLDER,...\n");
        return 2;
    }
    const EventBenchmark benchmarks[] = {
        {"SpinSeiYear keystroke", seiYearKeystroke, 0},
        {"SpinWaYear keystroke", waYearKeystroke, 0},
        {"ComboWareki character", pickerCharacter, 0},
        {"ComboWareki keystroke with candidate list", pickerCandidates, 0},
        {"ComboWareki failed Enter search", failedEnterSearch, 0},
        {"Era list first opening", openEraList, 5},
        {"Era list export", exportList, 5},
    };
    // The date tab's rows, for the tables with an era start file beside them.
    const EventBenchmark dateBenchmarks[] = {
        {"Date tab first showing", openDateTab, 5},
        {"SpinDateWaDay keystroke", dateWaDayKeystroke, 0},
        {"SpinDateSeiDay keystroke", dateSeiDayKeystroke, 0},
        {"EditDateText 30-character date", dateTextPaste, 0},
    };
    for (const QString &table : tables) {
        const QString name = table.section(u'=', 0, 0);
        const QString folder = table.section(u'=', 1);
        const bool dates = QFile::exists(folder + QStringLiteral("/data/JapCalStart.dat"));
        std::vector<EventBenchmark> runs(std::begin(benchmarks), std::end(benchmarks));
        if (dates)
            runs.insert(runs.end(), std::begin(dateBenchmarks), std::end(dateBenchmarks));
        for (const auto &b : runs) {
            auto *registered
                = benchmark::RegisterBenchmark((std::string(b.name) + "/" + name.toStdString()).c_str(),
                    [run = b.run, folder](benchmark::State &state) { run(state, folder); });
            registered->Unit(benchmark::kMicrosecond);
            if (b.iterations)
                registered->Iterations(b.iterations);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
