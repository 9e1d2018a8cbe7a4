/*
 * Turns a service's error text into a code to look up or words to show. The table is expanded from
 * groups of codes that share a title and message into one entry per code, keyed by the code's
 * decimal text. serviceErrorCode gives its result in that same form, so it can be looked up
 * directly; its fallback "0" is not a key and finds nothing.
 */
#include "data/network/ErrorCodeTable.h"

#include "platform/core/JsonValue.h"

namespace ornivel {

namespace {

struct Group {
    QString title;
    QString message; // after the leading "<code> Error code. "
    QList<int> codes;
};

QMap<QString, ErrorCodeEntry> buildTable()
{
    const QList<Group> groups{
        {QStringLiteral("Access Denied"),
         QStringLiteral("Invalid credentials or unauthorised access. Make sure to use the official app version and "
                        "check your permissions."),
         {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007}},
        {QStringLiteral("Technical Glitch"),
         QStringLiteral(u"Apologies, we\u2019re facing a momentary technical issue. We\u2019re actively fixing it."),
         {1100, 1101}},
        {QStringLiteral("Processing Error"),
         QStringLiteral("Apologies for the inconvenience. Please check your internet connection."),
         {1200, 1201, 1202, 1203, 1204, 1205, 1206}},
        {QStringLiteral("Oops, Unexpected Issue!"),
         QStringLiteral(u"Something didn\u2019t go as planned. Our team\u2019s on the case to fix it."),
         {1300}},
    };
    QMap<QString, ErrorCodeEntry> table;
    for (const Group& group : groups) {
        for (int code : group.codes) {
            // Code 1201 becomes the key "1201", and its message starts "1201 Error code. Apologies
            // for the inconvenience."
            const QString text = QString::number(code);
            table.insert(text, {{QStringLiteral("title"), group.title},
                                {QStringLiteral("message"), text + QStringLiteral(" Error code. ") + group.message}});
        }
    }
    return table;
}

} // namespace

const QMap<QString, ErrorCodeEntry>& errorCodeTable()
{
    // Built at the first call and shared by later ones, so the reference handed out stays valid
    // after the call.
    static const QMap<QString, ErrorCodeEntry> table = buildTable();
    return table;
}

std::optional<QString> errorCodeTableEntry(const QString& code, const QString& key)
{
    const auto& table = errorCodeTable();
    const auto entry = table.constFind(code);
    if (entry == table.cend()) return std::nullopt;
    const auto text = entry->constFind(key);
    if (text == entry->cend()) return std::nullopt;
    return *text;
}

QString serviceErrorCode(const QString& text)
{
    const auto object = json::objectFromText(text);
    if (!object) return QStringLiteral("0");
    const auto code = object->find("code");
    // The type is checked strictly: a code sent as the string "1201" or as 1201.0 gives "0".
    if (code == object->end() || !code->is_number_integer()) return QStringLiteral("0");
    return QString::fromStdString(code->dump());
}

std::optional<QString> serviceErrorWords(const QString& text)
{
    const auto object = json::objectFromText(text);
    if (!object) return text;
    // A blank string counts as no words, so the search goes on to the next key.
    const auto words = [](const json::Value& value) -> std::optional<QString> {
        if (!value.is_string()) return std::nullopt;
        const QString said = QString::fromStdString(value.get<std::string>()).trimmed();
        return said.isEmpty() ? std::nullopt : std::optional<QString>(said);
    };
    // The order is the priority: {"message": " ", "error": "Denied"} passes over the blank message
    // and gives "Denied". A field that is not a string is passed over too.
    for (const char* key : {"message", "error_description", "detail", "error"}) {
        const auto field = object->find(key);
        if (field == object->end()) continue;
        if (auto said = words(*field)) return said;
    }
    const auto errors = object->find("errors");
    // Only the first element is tried, and only a string counts: a first element that is an object
    // gives none.
    if (errors != object->end() && errors->is_array() && !errors->empty()) return words(errors->front());
    return std::nullopt;
}

} // namespace ornivel
