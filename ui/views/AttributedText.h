#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QVariant>

namespace ornivel {

// Text with attributes over ranges, as a value. Attributes are the properties of a
// QTextCharFormat (font, colours, underline, anchor, and keys of the app's own from
// QTextFormat::UserProperty on); adding attributes over a range keeps the other keys there.
// Ranges count in UTF-16 units, as QString does.
class AttributedText {
public:
    // The standard link attribute: its value is a QUrl (a text value is not a link).
    static constexpr int linkAttributeKey = QTextFormat::AnchorHref;

    // A stretch of text with one set of attributes. Runs cover the text, in order, and two
    // neighbours never carry equal attributes.
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        QTextCharFormat attributes;
        qsizetype end() const { return start + length; }
        bool operator==(const Run&) const = default;
    };

    AttributedText() = default;
    explicit AttributedText(const QString& text, const QTextCharFormat& attributes = {});

    const QString& string() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    const QList<Run>& runs() const { return m_runs; }

    // The attributes at a character; none outside the text.
    QTextCharFormat attributes(qsizetype index) const;
    QVariant attribute(int key, qsizetype index) const;

    // Merges the attributes over the range (clipped to the text).
    void addAttributes(const QTextCharFormat& attributes, qsizetype start, qsizetype length);
    void addAttribute(int key, const QVariant& value, qsizetype start, qsizetype length);
    void append(const AttributedText& other);

    bool operator==(const AttributedText&) const = default;

private:
    qsizetype runAt(qsizetype index) const;
    // Splits the run that holds index so that a run starts there; returns that run.
    qsizetype splitAt(qsizetype index);
    void coalesce();

    QString m_text;
    QList<Run> m_runs;
};

} // namespace ornivel
