/*
 * Holds a string beside a sorted list of runs that covers it without gaps. A change to a range
 * splits the runs at both ends, merges the new format into those between, then joins equal
 * neighbours again.
 */
#include "ui/views/AttributedText.h"

#include <algorithm>

namespace ornivel {

AttributedText::AttributedText(const QString& text, const QTextCharFormat& attributes) : m_text(text)
{
    if (!text.isEmpty()) m_runs << Run{0, text.size(), attributes};
}

qsizetype AttributedText::runAt(qsizetype index) const
{
    // Finds the first run starting after index and steps back one: with starts 0 and 5, index 4
    // gives run 0 and index 5 gives run 1. An index past the end gives the last run, so callers
    // check the length.
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), index,
                                     [](qsizetype i, const Run& run) { return i < run.start; });
    return it == m_runs.begin() ? -1 : qsizetype(it - m_runs.begin()) - 1;
}

QTextCharFormat AttributedText::attributes(qsizetype index) const
{
    if (index < 0 || index >= length()) return {};
    return m_runs[runAt(index)].attributes;
}

QVariant AttributedText::attribute(int key, qsizetype index) const
{
    const QTextCharFormat format = attributes(index);
    return format.hasProperty(key) ? format.property(key) : QVariant();
}

qsizetype AttributedText::splitAt(qsizetype index)
{
    // The end of the text yields the run count, which serves as the exclusive bound in
    // addAttributes().
    if (index >= length()) return m_runs.size();
    const qsizetype i = runAt(index);
    Run& run = m_runs[i];
    if (run.start == index) return i;
    // Copied before the run is shortened and before the insertion can move it. Splitting a run of
    // 10 at 4 leaves lengths 4 and 6.
    Run tail{index, run.end() - index, run.attributes};
    run.length = index - run.start;
    m_runs.insert(i + 1, tail);
    return i + 1;
}

void AttributedText::addAttributes(const QTextCharFormat& attributes, qsizetype start, qsizetype length)
{
    // A start of -2 with length 5 covers 0 to 3; a negative length covers nothing.
    const qsizetype from = std::clamp<qsizetype>(start, 0, this->length());
    const qsizetype to = std::clamp<qsizetype>(start + std::max<qsizetype>(0, length), from, this->length());
    if (from == to) return;
    const qsizetype first = splitAt(from);
    // This split lies after the first one, so the index in first stays right.
    const qsizetype last = splitAt(to);
    for (qsizetype i = first; i < last; ++i) m_runs[i].attributes.merge(attributes);
    coalesce();
}

void AttributedText::addAttribute(int key, const QVariant& value, qsizetype start, qsizetype length)
{
    QTextCharFormat format;
    format.setProperty(key, value);
    addAttributes(format, start, length);
}

void AttributedText::append(const AttributedText& other)
{
    // Taken before the text grows, as the added runs shift by the old length.
    const qsizetype offset = length();
    m_text += other.m_text;
    for (Run run : other.m_runs) {
        run.start += offset;
        m_runs << run;
    }
    coalesce();
}

void AttributedText::coalesce()
{
    QList<Run> merged;
    merged.reserve(m_runs.size());
    for (const Run& run : std::as_const(m_runs)) {
        if (!merged.isEmpty() && merged.last().attributes == run.attributes) merged.last().length += run.length;
        else merged << run;
    }
    m_runs = std::move(merged);
}

} // namespace ornivel
