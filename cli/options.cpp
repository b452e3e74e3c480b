/*
 * Turns the command's arguments into TOptions, raising EUsageError with a Japanese message on any
 * misuse, and supplies the help text. Each argument is an input or an option; an option takes its
 * value after = (long options only) or from the next argument. A lone -, anything after --, and
 * anything not starting with - are inputs.
 */
#include "options.h"

#include <ustring.h>

namespace {

// The argument as a message quotes it; bytes that are not UTF-8 come out as U+FFFD.
std::u16string shown(std::string_view argument)
{
    // When the whole argument fails to decode, every byte is taken alone: ASCII kept, any other
    // byte turned into U+FFFD, so even valid multibyte characters in it show one U+FFFD per byte.
    if (const auto text = fromUtf8(argument))
        return *text;
    std::u16string text;
    for (const char c : argument)
        text += (static_cast<unsigned char>(c) < 0x80) ? char16_t(c) : u'\uFFFD';
    return text;
}

} // namespace

TOptions parseOptions(const std::vector<std::string> &arguments)
{
    TOptions options;
    bool ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A lone "-" is shorter than 2 and so counts as an input.
        if (ended || argument.size() < 2 || argument[0] != '-') {
            options.inputs.push_back(argument);
            continue;
        }
        // --name=value, or --name followed by its value.
        std::string name = argument;
        std::optional<std::string> value;
        // Only arguments starting with "--" are split at the first =: "--data=x.dat" gives name
        // --data and value x.dat, while "-h=1" stays whole and is refused as unknown.
        if (const std::size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // Uses the = value when given, otherwise consumes the next argument and advances i so the
        // loop skips it, even when that argument starts with -.
        const auto takeValue = [&]() {
            if (value)
                return *value;
            if (i + 1 == arguments.size())
                throw EUsageError(formatText(u"オプション %1 の後に値がありません。", {shown(name)}));
            return arguments[++i];
        };
        // A flag given an = value, such as "--json=1", is an error rather than a flag.
        const auto noValue = [&]() {
            if (value)
                throw EUsageError(formatText(u"オプション %1 は値をとりません。", {shown(name)}));
        };
        if (name == "--") {
            noValue();
            ended = true;
        } else if (name == "--kanji") {
            noValue();
            // --kanji and --json refuse each other in either order; repeating one of them is
            // accepted.
            if (options.convert.form == TOutputForm::Json)
                throw EUsageError(u"--kanji と --json は一緒に使えません。");
            options.convert.form = TOutputForm::Kanji;
        } else if (name == "--json") {
            noValue();
            if (options.convert.form == TOutputForm::Kanji)
                throw EUsageError(u"--kanji と --json は一緒に使えません。");
            options.convert.form = TOutputForm::Json;
        } else if (name == "--proleptic") {
            noValue();
            options.convert.reading = TWesternReading::ProlepticGregorian;
        } else if (name == "--data") {
            // A second --data replaces the first; an empty name is refused.
            const std::string file = takeValue();
            if (file.empty())
                throw EUsageError(u"--data に年号のデータファイルの名前がありません。");
            options.dataFile = file;
        } else if (name == "--encoding") {
            const std::string encoding = takeValue();
            // Only these spellings are accepted: cp932 in lower case, and utf-8, UTF-8 or utf8.
            if (encoding == "cp932")
                options.encoding = TEncoding::Cp932;
            else if (encoding == "utf-8" || encoding == "UTF-8" || encoding == "utf8")
                options.encoding = TEncoding::Utf8;
            else
                throw EUsageError(
                    formatText(u"--encoding の「%1」は読めません: utf-8 か cp932 を選んでください。",
                        {shown(encoding)}));
        } else if (name == "--help" || name == "-h") {
            noValue();
            options.help = true;
        } else if (name == "--version") {
            noValue();
            options.version = true;
        } else {
            // The message quotes the whole argument, any = value included.
            throw EUsageError(formatText(u"「%1」というオプションはありません。", {shown(argument)}));
        }
    }
    // help and version only set flags; what they print, and which wins, is decided by the caller.
    return options;
}

std::u16string helpText()
{
    return u"使い方: nenrin-conv [オプション] [日付か年 ...]\n"
           u"和暦の日付や年を西暦に、西暦の日付や年を和暦に換算します。引数がなければ標準入力を\n"
           u"一行ずつ換算し、一つの入力に一行を、入力の順に書きます。\n"
           u"\n"
           u"  和暦 → 西暦   昭和64年1月7日 → 1989-01-07、天保元年 → 1830\n"
           u"               （1582年10月4日まではユリウス暦の日付）\n"
           u"  西暦 → 和暦   1989-01-07、1989/1/7、1989年1月7日 → 昭和64年1月7日\n"
           u"               1989 → 昭和64年<TAB>平成元年（その年のすべての年号）\n"
           u"  読み方が二つある日は、その日に行われていた年号を先に、タブで区切って書きます。\n"
           u"\n"
           u"オプション:\n"
           u"  --kanji          和暦を漢数字で書く（昭和六十四年一月七日）\n"
           u"  --json           一行に一つ、すべての項目を持つ JSON のオブジェクトを書く\n"
           u"  --proleptic      西暦の日付をすべて先発グレゴリオ暦で読み書きする\n"
           u"  --data FILE      年号のデータファイルとして FILE を読む（年号の始まりの日は\n"
           u"                   そのそばの JapCalStart.dat から）\n"
           u"  --encoding ENC   入出力の文字コード: utf-8（既定）か cp932\n"
           u"  --version        版を書く\n"
           u"  -h, --help       この説明を書く\n"
           u"\n"
           u"換算できない入力には空の行（--json では input と error のオブジェクト）を書き、\n"
           u"標準エラーに行の番号と理由を書きます。\n"
           u"終了コード: 0 すべて換算できた、1 換算できない入力があった、\n"
           u"            2 使い方の誤り、年号のデータか標準入力を読めない、または書き込めない。\n"
#ifdef _WIN32
           // The zip's read-me, beside the program: Windows has no manual pages.
           u"詳しくは nenrin-conv.exe のそばの はじめにお読みください.txt を見てください。\n";
#else
           u"詳しくは man nenrin-conv を見てください。\n";
#endif
}
