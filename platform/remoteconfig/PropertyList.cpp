/*
 * Turns property-list XML into a tree of QVariant values by recursive descent over a forward-only
 * QXmlStreamReader. PropertyList::parse makes a Parser for one document; run checks the root, and
 * value converts the element the reader stands on, calling dict or array, which call value again
 * for their members. These methods share the reader's position: whoever consumes an element leaves
 * the reader on its end tag, so the caller's nextElement goes on to the next sibling. The first
 * error is kept in m_error and unwinds the recursion as nullopt.
 */
#include "platform/remoteconfig/PropertyList.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace ornivel {

namespace {

// Deep enough for any real list; stops a hostile one from exhausting the stack.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(const QByteArray& xml) : m_xml(xml) {}

    Result<QVariant> run()
    {
        // If the XML itself broke, nextElement has already recorded why and fail keeps that
        // message; the one below stands only when nothing was recorded.
        if (!nextElement()) {
            fail(QStringLiteral("no <plist> element"));
            return failure();
        }
        if (m_xml.name() != QLatin1String("plist")) {
            fail(QStringLiteral("the root is <%1>, not <plist>").arg(m_xml.name()));
            return failure();
        }
        if (!nextElement()) {
            fail(QStringLiteral("<plist> holds no value"));
            return failure();
        }
        std::optional<QVariant> root = value(0);
        if (!root) return failure();
        // The reader is on the end tag of the root value here, so true means that a second value
        // follows beside it.
        if (nextElement()) fail(QStringLiteral("<plist> holds more than one value"));
        while (m_error.isEmpty() && !m_xml.atEnd()) m_xml.readNext(); // the rest must be well formed too
        if (m_xml.hasError()) fail(m_xml.errorString());
        if (!m_error.isEmpty()) return failure();
        return Result<QVariant>::success(*root);
    }

private:
    // Moves to the next start element inside the current one; false at its end (or on an error).
    bool nextElement()
    {
        // Child elements are consumed whole before the next call, so an EndElement seen here
        // closes the enclosing element. It gives false just as an error does; m_error tells the
        // two apart.
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::Characters:
                if (!m_xml.isWhitespace()) {
                    fail(QStringLiteral("unexpected text \"%1\"").arg(m_xml.text().trimmed().left(40)));
                    return false;
                }
                break;
            default: break; // declarations, DTD, comments, processing instructions
            }
        }
        if (m_xml.hasError()) fail(m_xml.errorString());
        return false;
    }

    // The value of the start element the reader is on; leaves the reader on its end element.
    std::optional<QVariant> value(int depth)
    {
        // run starts at 0 and each container passes depth + 1, so a leaf inside 64 nested arrays
        // is accepted at depth 64 and one inside 65 is refused.
        if (depth > kMaxDepth) return failed(QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth));
        const QString name = m_xml.name().toString();
        if (name == QLatin1String("dict")) return dict(depth);
        if (name == QLatin1String("array")) return array(depth);
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            if (!text()) return std::nullopt;
            if (!m_text.trimmed().isEmpty()) return failed(QStringLiteral("<%1/> holds text").arg(name));
            return QVariant(name == QLatin1String("true"));
        }
        if (name == QLatin1String("string")) {
            if (!text()) return std::nullopt;
            return QVariant(m_text);
        }
        if (name == QLatin1String("integer")) {
            if (!text()) return std::nullopt;
            bool ok = false;
            // " 42 " reads as 42 after trimming; base 10 refuses "0x2A", and a number outside the
            // qint64 range clears ok instead of wrapping.
            const qint64 number = m_text.trimmed().toLongLong(&ok, 10);
            if (!ok) return failed(QStringLiteral("\"%1\" is not an integer").arg(m_text.trimmed()));
            return QVariant(number);
        }
        if (name == QLatin1String("real")) {
            if (!text()) return std::nullopt;
            bool ok = false;
            const double number = m_text.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(number)) return failed(QStringLiteral("\"%1\" is not a finite number").arg(m_text.trimmed()));
            return QVariant(number);
        }
        if (name == QLatin1String("data")) {
            if (!text()) return std::nullopt;
            QByteArray compact = m_text.toLatin1();
            // Encoded data is often wrapped and indented, and the strict decoding below fails on
            // any character outside the base64 alphabet, so white space goes first.
            compact.replace(' ', "").replace('\n', "").replace('\t', "").replace('\r', "");
            auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) return failed(QStringLiteral("<data> is not base64"));
            return QVariant(*decoded);
        }
        if (name == QLatin1String("date")) {
            if (!text()) return std::nullopt;
            const QDateTime date = QDateTime::fromString(m_text.trimmed(), Qt::ISODate);
            if (!date.isValid()) return failed(QStringLiteral("\"%1\" is not an ISO 8601 date").arg(m_text.trimmed()));
            // An offset in the text is folded in: 12:00:00+02:00 becomes 10:00:00 UTC.
            return QVariant(date.toUTC());
        }
        return failed(QStringLiteral("unknown element <%1>").arg(name));
    }

    std::optional<QVariant> dict(int depth)
    {
        QVariantMap map;
        while (nextElement()) {
            if (m_xml.name() != QLatin1String("key")) return failed(QStringLiteral("<%1> where a <key> belongs").arg(m_xml.name()));
            if (!text()) return std::nullopt;
            // Copied, because reading the value below overwrites m_text.
            const QString key = m_text;
            if (map.contains(key)) return failed(QStringLiteral("key \"%1\" appears twice").arg(key));
            if (!nextElement()) {
                if (m_error.isEmpty()) fail(QStringLiteral("key \"%1\" has no value").arg(key));
                return std::nullopt;
            }
            std::optional<QVariant> member = value(depth + 1);
            if (!member) return std::nullopt;
            map.insert(key, *member);
        }
        // The loop also ends on an error; without this test a dictionary cut short would be
        // returned as a complete one.
        if (!m_error.isEmpty()) return std::nullopt;
        return QVariant(map);
    }

    std::optional<QVariant> array(int depth)
    {
        QVariantList list;
        while (nextElement()) {
            std::optional<QVariant> element = value(depth + 1);
            if (!element) return std::nullopt;
            list.append(*element);
        }
        if (!m_error.isEmpty()) return std::nullopt;
        return QVariant(list);
    }

    // Reads the text of a leaf element into m_text; false (with the error set) when it holds
    // an element or the XML breaks.
    bool text()
    {
        m_text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) {
            fail(m_xml.errorString());
            return false;
        }
        return true;
    }

    // Keeps the first error only: later ones are consequences of it.
    void fail(const QString& message)
    {
        // The line number is taken at the first call, while the reader is still at the trouble, so
        // calling fail again during unwinding changes nothing.
        if (m_error.isEmpty()) m_error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(message);
    }

    std::nullopt_t failed(const QString& message)
    {
        fail(message);
        return std::nullopt;
    }

    Result<QVariant> failure() const
    {
        return Result<QVariant>::failure({QStringLiteral("plist"), 1, m_error});
    }

    QXmlStreamReader m_xml;
    QString m_text;
    QString m_error;
};

} // namespace

Result<QVariant> PropertyList::parse(const QByteArray& xml)
{
    return Parser(xml).run();
}

} // namespace ornivel
