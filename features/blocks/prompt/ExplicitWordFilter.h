#pragma once

#include "ui/style/TextStyling.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ornivel {

// What one check found: at most one word per banned entry (its first non-empty match, spelled as
// in the text), in list order, and every stretch those entries matched, for highlighting.
struct ExplicitWordMatch {
    bool found = false;
    QStringList words;
    QList<TextRange> ranges;
    bool operator==(const ExplicitWordMatch&) const = default;
};

// The banned-word check of prompts. Each entry is a case-insensitive pattern that must stand as a
// whole word (no letter, mark, digit or connector on either side); entries that do not compile are
// skipped. The patterns are compiled once, in the constructor, and every search has a bounded
// amount of work, so an entry that backtracks badly cannot hang the window.
class ExplicitWordFilter {
public:
    using Completion = std::function<void(bool found, const QStringList& words)>;

    explicit ExplicitWordFilter(const QStringList& bannedWords = {});
    ~ExplicitWordFilter();
    ExplicitWordFilter(const ExplicitWordFilter&) = delete;
    ExplicitWordFilter& operator=(const ExplicitWordFilter&) = delete;

    ExplicitWordMatch check(const QString& text) const;
    const QStringList& bannedWords() const { return m_bannedWords; }
    // The entries that could not be used as patterns, in list order.
    const QStringList& skippedEntries() const { return m_skipped; }

    // The remote "profanity_list" as it stands now (read afresh each call; the compiled filter is
    // reused while the list is unchanged). Empty when there is no configuration yet.
    static std::shared_ptr<const ExplicitWordFilter> current();
    // current()->check(text). The completion runs once, before this returns.
    static ExplicitWordMatch checkPrompt(const QString& text);
    static void findExplicitWords(const QString& text, const Completion& completion);

private:
    struct Compiled;
    QStringList m_bannedWords;
    QStringList m_skipped;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace ornivel
