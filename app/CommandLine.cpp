// The command line's questions answered without starting the program: "--help", "--version", "--progress", "--import" and "--export".
#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app {

namespace {

const char kHelpRu[] =
    "Использование: zauchnik\n"
    "Заучник показывает слова из словаря поверх других окон, пока вы работаете:\n"
    "через заданное число минут, через случайное время в пределах или по щелчку по значку.\n"
    "\n"
    "Выберите словарь (текстовый или HTML-файл со строками «слово<TAB>перевод»)\n"
    "кнопкой «...» и нажмите «Запуск»: окно уйдёт в область уведомлений.\n"
    "Во время урока Ctrl+Alt+Z показывает слово, Ctrl+Alt+X открывает перевод,\n"
    "Ctrl+Alt+C убирает окно слова.\n"
    "\n"
    "Параметры:\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n"
    "  --progress СЛОВАРЬ\n"
    "             вывести прогресс интервального повторения по словарю\n"
    "             (слово, состояние, срок, стабильность, сложность, ответы)\n"
    "             строками через табуляцию и выйти\n"
    "  --import ФАЙЛ --output СЛОВАРЬ [--word-field N] [--translation-field M]\n"
    "             создать словарь из пакета Anki, файла KVTML, карточек Mnemosyne,\n"
    "             таблицы CSV или TSV: поле N (по умолчанию 1) станет словом,\n"
    "             поле M (по умолчанию 2) — переводом; без окон\n"
    "  --export СЛОВАРЬ --output ФАЙЛ.csv|ФАЙЛ.apkg\n"
    "             выгрузить словарь в CSV для таблиц или в пакет Anki; без окон\n"
    "\n"
    "Настройки хранятся в файле «Настройки.ini». Подробнее: man zauchnik.\n";

const char kHelpEn[] =
    "Usage: zauchnik\n"
    "Zauchnik shows words from a dictionary above other windows while you work:\n"
    "every few minutes, at random times within a range, or when its icon is clicked.\n"
    "\n"
    "Choose a dictionary (a text or HTML file of \"word<TAB>translation\" lines)\n"
    "with the \"...\" button and press \"Запуск\": the window goes to the notification area.\n"
    "During a lesson Ctrl+Alt+Z shows a word, Ctrl+Alt+X reveals the translation,\n"
    "Ctrl+Alt+C puts the word away.\n"
    "\n"
    "Options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --progress DICTIONARY\n"
    "             print the spaced-repetition progress of a dictionary's words\n"
    "             (word, state, due, stability, difficulty, answers) as\n"
    "             tab-separated lines and exit\n"
    "  --import FILE --output DICTIONARY [--word-field N] [--translation-field M]\n"
    "             make a dictionary of an Anki package, a KVTML file, Mnemosyne's cards,\n"
    "             a CSV or TSV table: field N (1 by default) becomes the word,\n"
    "             field M (2 by default) the translation; no windows\n"
    "  --export DICTIONARY --output FILE.csv|FILE.apkg\n"
    "             write the dictionary out as CSV for spreadsheets or as an Anki package;\n"
    "             no windows\n"
    "\n"
    "Settings are kept in \"Настройки.ini\". See also: man zauchnik.\n";

// A field number as given: 1 or more; 0 when it is not one.
int fieldNumber(const char *text)
{
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end && *end == '\0' && n >= 1 && n <= 1000 ? int(n) : 0;
}

// Why the "--import" arguments cannot be taken; empty when they can.
std::string importProblem(int argc, const char *const *argv, bool english)
{
    bool importing = false, output = false;
    for (int i = 1; i < argc; ++i) {
        const bool last = i + 1 >= argc;
        if (std::strcmp(argv[i], "--import") == 0) {
            if (last)
                return english ? "--import needs a file" : "после --import нужен файл";
            importing = true;
            ++i;
        } else if (std::strcmp(argv[i], "--output") == 0) {
            if (last)
                return english ? "--output needs a dictionary file" : "после --output нужен файл словаря";
            output = true;
            ++i;
        } else if (std::strcmp(argv[i], "--word-field") == 0 || std::strcmp(argv[i], "--translation-field") == 0) {
            if (last || !fieldNumber(argv[i + 1]))
                return std::string(argv[i]) + (english ? " needs a field number, 1 or more" : ": нужен номер поля, от 1");
            ++i;
        }
    }
    if (importing && !output)
        return english ? "--import needs --output DICTIONARY" : "для --import нужен --output СЛОВАРЬ";
    return {};
}

// Why the "--export" arguments cannot be taken; empty when they can.
std::string exportProblem(int argc, const char *const *argv, bool english)
{
    bool output = false;
    for (int i = 1; i < argc; ++i) {
        const bool last = i + 1 >= argc;
        if (std::strcmp(argv[i], "--export") == 0 && last)
            return english ? "--export needs a dictionary file" : "после --export нужен файл словаря";
        if (std::strcmp(argv[i], "--output") == 0) {
            if (last)
                return english ? "--output needs a file" : "после --output нужен файл";
            output = true;
        }
    }
    return output ? std::string() : english ? "--export needs --output FILE" : "для --export нужен --output ФАЙЛ";
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(int argc, const char *const *argv, const std::string &language)
{
    const bool english = language.rfind("en", 0) == 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return CommandLineAnswer{english ? kHelpEn : kHelpRu, 0};
        if (std::strcmp(argv[i], "--progress") == 0 && i + 1 >= argc)
            return CommandLineAnswer{english ? "zauchnik: --progress needs a dictionary file\n"
                                             : "zauchnik: после --progress нужен файл словаря\n",
                                     2};
        if (std::strcmp(argv[i], "--import") == 0) {
            if (const std::string problem = importProblem(argc, argv, english); !problem.empty())
                return CommandLineAnswer{"zauchnik: " + problem + "\n", 2};
        }
        if (std::strcmp(argv[i], "--export") == 0) {
            if (const std::string problem = exportProblem(argc, argv, english); !problem.empty())
                return CommandLineAnswer{"zauchnik: " + problem + "\n", 2};
        }
        if (std::strcmp(argv[i], "--version") == 0)
            return CommandLineAnswer{std::string(english ? "Zauchnik " : "Заучник ") + ZAUCH_VERSION + "\n", 0};
    }
    return std::nullopt;
}

std::optional<std::string> progressDictionary(int argc, const char *const *argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--progress") == 0)
            return std::string(argv[i + 1]);
    return std::nullopt;
}

std::optional<ImportArguments> importArguments(int argc, const char *const *argv)
{
    ImportArguments a;
    bool importing = false;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--import")
            a.source = argv[i + 1], importing = true;
        else if (option == "--output")
            a.output = argv[i + 1];
        else if (option == "--word-field")
            a.wordField = fieldNumber(argv[i + 1]);
        else if (option == "--translation-field")
            a.translationField = fieldNumber(argv[i + 1]);
        else
            continue;
        ++i;
    }
    if (!importing || a.output.empty() || !a.wordField || !a.translationField)
        return std::nullopt;
    return a;
}

std::optional<ExportArguments> exportArguments(int argc, const char *const *argv)
{
    ExportArguments a;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--export")
            a.dictionary = argv[++i];
        else if (option == "--output")
            a.output = argv[++i];
    }
    if (a.dictionary.empty() || a.output.empty())
        return std::nullopt;
    return a;
}

std::string messageLocale()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char *v = std::getenv(name); v && *v)
            return v;
    return {};
}

} // namespace app
