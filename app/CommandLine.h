// The command line's questions answered without starting the program: "--help", "--version", "--progress", "--import" and "--export".
#pragma once
#include <optional>
#include <string>

namespace app {

// What is printed for the arguments, when they ask something of the
// command line; nothing when the program is to start. `language` is the
// locale's ("ru_RU.UTF-8"): English for an English one, Russian otherwise.
struct CommandLineAnswer {
    std::string text;
    int exitCode = 0;
};
std::optional<CommandLineAnswer> answerCommandLine(int argc, const char *const *argv, const std::string &language);

// The dictionary "--progress FILE" asks about, if it does.
std::optional<std::string> progressDictionary(int argc, const char *const *argv);

// What "--import FILE --output DICTIONARY [--word-field N]
// [--translation-field M]" asks for, if it does (the fields counted from 1;
// the first two by default). answerCommandLine has refused it when it is
// incomplete.
struct ImportArguments {
    std::string source;
    std::string output;
    int wordField = 1;
    int translationField = 2;
};
std::optional<ImportArguments> importArguments(int argc, const char *const *argv);

// What "--export DICTIONARY --output FILE" asks for, if it does.
struct ExportArguments {
    std::string dictionary;
    std::string output;
};
std::optional<ExportArguments> exportArguments(int argc, const char *const *argv);

// The locale the messages follow: LC_ALL, LC_MESSAGES, then LANG.
std::string messageLocale();

} // namespace app
