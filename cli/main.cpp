// nenrin-conv: converts dates and years between 和暦 and the Western calendar, one line each.

#include "conversionrun.h"
#include "datafiles.h"
#include "output.h"

#include <dateerror.h>
#include <syspath.h>
#include <system.h>
#include <ustring.h>

#include <new>
#include <optional>

namespace {

// Paths as the command holds them, the system's bytes, cut and joined by the core's rules.
std::string folderOf(const std::string &path)
{
    return pathToBytes(folderOfPath(pathFromBytes(path)));
}

std::string joined(const std::string &folder, const char *name)
{
    return pathToBytes(joinPath(pathFromBytes(folder), fromAscii(name)));
}

void report(std::u16string_view message, TEncoding encoding)
{
    writeText(TStream::Errors, u"nenrin-conv: " + printableMessage(message) + u'\n', encoding);
}

// The status of a run whose output could not be written: said on standard error, unless the
// reader has gone (as head does once it has its lines), when nothing is wrong to say.
int outputFailed(const TStreamWrite &write, TEncoding encoding)
{
    if (write.end == TStreamEnd::Failed)
        report(formatText(u"標準出力に書き込めません: %1", {fileErrorText(write.error)}), encoding);
    return 2;
}

// The converter over the era data file and the start file beside it, or nothing after reporting
// why they cannot be read.
std::optional<TLineConverter> loadConverter(const TOptions &options)
{
    std::string program;
    if (!options.dataFile) {
        program = DataFiles::executablePath();
        if (program.empty()) {
            report(u"実行ファイルの場所がわからないため、年号のデータファイルが見つかりません。"
                   u"--data で指定してください。",
                options.encoding);
            return std::nullopt;
        }
    }
    try {
        const std::string dataFile = options.dataFile
            ? *options.dataFile
            : joined(DataFiles::dataFolderBeside(program), "JapCalData.dat");
        const std::string startFile = joined(folderOf(dataFile), "JapCalStart.dat");
        std::vector<TEraInfo> eras = DataFiles::readEras(dataFile);
        const TEraStartTable starts = DataFiles::readStarts(startFile);
        return TLineConverter(TDateCalendar(std::move(eras), starts), starts, options.convert);
    } catch (const EDateError &error) {
        report(error.Message(), options.encoding);
    } catch (const std::bad_alloc &) {
        report(u"年号のデータを読むメモリーが足りません。", options.encoding);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    TOptions options;
    try {
        std::vector<std::string> arguments;
        for (const std::u16string &argument : programArguments(argc, argv))
            arguments.push_back(pathToBytes(argument));
        options = parseOptions(arguments);
    } catch (const EUsageError &error) {
        report(error.Message(), TEncoding::Utf8);
        writeText(TStream::Errors, u"使い方は nenrin-conv --help で見られます。\n", TEncoding::Utf8);
        return 2;
    }
    if (options.help || options.version) {
        const std::u16string text
            = options.help ? helpText() : u"nenrin-conv " + fromAscii(NENRIN_VERSION) + u'\n';
        const TStreamWrite write = writeText(TStream::Output, text, options.encoding);
        return write.end == TStreamEnd::Written ? 0 : outputFailed(write, options.encoding);
    }
    const std::optional<TLineConverter> converter = loadConverter(options);
    if (!converter)
        return 2;

    const TEncoding encoding = options.encoding;
    TStreamWrite outputWrite;
    TConversionRun run(
        *converter, encoding,
        [&](std::u16string_view text) {
            outputWrite = writeText(TStream::Output, text, encoding);
            return outputWrite.end == TStreamEnd::Written;
        },
        [encoding](std::u16string_view text) {
            return writeText(TStream::Errors, text, encoding).end == TStreamEnd::Written;
        });
    std::optional<TFileError> readError;
    if (!options.inputs.empty()) {
        for (std::size_t i = 0; i < options.inputs.size(); ++i)
            run.convertArgument(options.inputs[i], i + 1);
    } else {
        static char buffer[1 << 16];
        while (!run.stopped()) {
            const TStreamRead read = readStandardInput(buffer, sizeof buffer);
            readError = read.error;
            if (read.count == 0)
                break;
            run.feed(std::string_view(buffer, read.count));
        }
        run.finish();
    }
    if (outputWrite.end != TStreamEnd::Written)
        return outputFailed(outputWrite, encoding);
    // Standard error failed: there is no place left to say so.
    if (run.stopped())
        return 2;
    if (readError) {
        report(formatText(u"標準入力を読めません: %1", {fileErrorText(*readError)}), encoding);
        return 2;
    }
    return run.status();
}
