#include "platform/settings/SettingsReport.h"

#include "platform/core/Json.h"
#include "platform/files/BoundedFileReader.h"

#include <QDir>

#include <optional>

namespace ornivel {

namespace {

SettingsReport& sharedReport()
{
    static SettingsReport report;
    return report;
}

// Where a parse stopped, as a person counts it. The parser's own message is not used: it quotes
// the text around the fault, which may be the token.
QString position(const QByteArray& bytes, std::size_t byte)
{
    const qsizetype end = std::min<qsizetype>(bytes.size(), qsizetype(byte > 0 ? byte - 1 : 0));
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(end - lineStart + 1);
}

// Finds where a text stops being readable JSON, without building anything or throwing.
class FaultLocator : public nlohmann::json_sax<json::Value> {
public:
    std::optional<std::size_t> byte;
    bool numberTooLarge = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        byte = position;
        // The parser reports a number beyond a double as out of range, not as bad syntax.
        numberTooLarge = dynamic_cast<const nlohmann::detail::out_of_range*>(&error) != nullptr;
        return false;
    }
};

// Why bytes that json::parse refused cannot be read, in words that quote nothing of them.
QString unreadable(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty()) return QStringLiteral("the file is empty");
    FaultLocator locator;
    json::Value::sax_parse(bytes.begin(), bytes.end(), &locator);
    if (!locator.byte)
        return QStringLiteral("the file nests lists and objects deeper than %1 levels").arg(json::maxDepth);
    const QString where = position(bytes, *locator.byte);
    return locator.numberTooLarge ? QStringLiteral("the file holds a number too large to read (%1)").arg(where)
                                  : QStringLiteral("the file is not valid JSON (%1)").arg(where);
}

// The object of the file, or nothing with the reason added to problems.
std::optional<json::Value> readObject(const QString& path, QStringList& problems)
{
    const auto read = BoundedFileReader::read(path, SettingsReport::kLargestFile);
    if (!read) {
        using Refusal = BoundedFileReader::Refusal;
        switch (read.error().refusal) {
        case Refusal::Missing: problems << QStringLiteral("the file does not exist"); break;
        case Refusal::NotRegular: problems << QStringLiteral("the file is not a regular file"); break;
        case Refusal::TooLarge:
            problems << QStringLiteral("the file is larger than %1 KiB").arg(SettingsReport::kLargestFile / 1024);
            break;
        case Refusal::Unreadable:
            problems << QStringLiteral("the file cannot be read (%1)").arg(read.error().reason);
            break;
        }
        return std::nullopt;
    }
    const QByteArray& bytes = read.value();
    // The shared parser catches every error of the JSON library (a number too large for a
    // double is one) and bounds the nesting that the readers after it walk.
    auto parsed = json::parse(bytes);
    if (parsed.isFailure()) {
        problems << unreadable(bytes);
        return std::nullopt;
    }
    json::Value object = std::move(parsed).value();
    if (!object.is_object()) {
        problems << QStringLiteral("the file must hold a JSON object, found ") + json::kindName(object);
        return std::nullopt;
    }
    return object;
}

} // namespace

SettingsReport SettingsReport::load(const QString& path)
{
    SettingsReport report;
    report.path = path;
    const auto object = readObject(path, report.problems);
    if (!object) return report;
    report.settings = Settings::fromObject(*object, report.problems);

    // A key already reported for its type is not reported again as empty.
    const QStringList typeProblems = report.problems;
    for (const QString& line : report.settings.problems()) {
        const QString key = line.section(u' ', 0, 0);
        const bool reported = std::any_of(typeProblems.begin(), typeProblems.end(),
                                          [&](const QString& earlier) { return earlier.section(u' ', 0, 0) == key; });
        if (!reported) report.problems << line;
    }
    return report;
}

bool SettingsReport::servicesAffected() const
{
    return !path.isEmpty() && !settings.requiredAreValid();
}

QStringList SettingsReport::consoleLines() const
{
    QStringList lines;
    const QString file = QDir::toNativeSeparators(path);
    for (const QString& problem : problems)
        lines << QStringLiteral("settings file \"%1\": %2").arg(file, problem);
    return lines;
}

SettingsReport SettingsReport::shared()
{
    return sharedReport();
}

void SettingsReport::setShared(SettingsReport report)
{
    sharedReport() = std::move(report);
}

} // namespace ornivel
