#pragma once

#include "lineconverter.h"

#include <optional>
#include <string>
#include <vector>

// nenrin-conv's command line.

enum class TEncoding { Utf8, Cp932 };

struct TOptions {
    TConvertOptions convert;
    TEncoding encoding = TEncoding::Utf8;
    std::optional<std::string> dataFile; // the era data file, as the system's bytes
    bool help = false;
    bool version = false;
    std::vector<std::string> inputs; // the texts to convert; none: read standard input
};

// The options and inputs of the arguments after the program's name. Options may stand anywhere
// before "--", after which every argument is an input. A usage error raises EUsageError.
TOptions parseOptions(const std::vector<std::string> &arguments);

class EUsageError {
public:
    explicit EUsageError(std::u16string message)
        : m_message(std::move(message))
    {
    }
    const std::u16string &Message() const { return m_message; }

private:
    std::u16string m_message;
};

// What --help prints.
std::u16string helpText();
