// The cost of single user events through the real widgets of the running program.
// NENRIN_BENCH_TABLES lists the era tables as NAME=FOLDER pairs separated by commas, each
// folder holding data/JapCalData.dat; every benchmark runs once per table.

#include <application.h>
#include <entry.h>
#include <savedialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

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

// One run of the program on a table, on its second tab.
class Program {
public:
    explicit Program(const QString &folder)
    {
        TApplication::overrideExeName((folder + QStringLiteral("/nenrin")).toStdU16String());
        TApplication::overrideErrorReport([](const std::u16string &message) {
            std::fprintf(stderr, "error: %s\n", qPrintable(QStringView(message).toString()));
            std::abort();
        });
        Nenrin::createWindows();
        static_cast<QTabWidget *>(widget("PageControl1"))->setCurrentIndex(1);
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
    const struct {
        const char *name;
        void (*run)(benchmark::State &, const QString &);
        int iterations; // 0: as many as the library needs
    } benchmarks[] = {
        {"SpinSeiYear keystroke", seiYearKeystroke, 0},
        {"SpinWaYear keystroke", waYearKeystroke, 0},
        {"ComboWareki character", pickerCharacter, 0},
        {"ComboWareki keystroke with candidate list", pickerCandidates, 0},
        {"ComboWareki failed Enter search", failedEnterSearch, 0},
        {"Era list first opening", openEraList, 5},
        {"Era list export", exportList, 5},
    };
    for (const QString &table : tables) {
        const QString name = table.section(u'=', 0, 0);
        const QString folder = table.section(u'=', 1);
        for (const auto &b : benchmarks) {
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
