#include "features/blocks/prompt/ExplicitWordFilter.h"

#include "platform/core/Diagnostics.h"
#include "ui/home/HomeViewModel.h"

#include <QRegularExpression>

#include <vector>

namespace ornivel {

namespace {

// Work cap of one search, in the engine's match steps: far above what a plain word needs on the
// longest prompt, far below what a catastrophically backtracking entry would take.
constexpr int kMatchLimit = 2'000'000;
// A hit is decided by the first match; the rest only feed the highlight.
constexpr int kMaxRangesPerEntry = 256;

// What counts as part of a word: letters of any script, combining marks, decimal digits and
// connector punctuation such as "_".
const QString kWordChar = QStringLiteral("[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]");

constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression compile(const QString& entry)
{
    // An entry must be a pattern on its own: otherwise an open bracket would reach into the
    // word boundaries around it and make some other pattern of them.
    QRegularExpression alone(entry, kOptions);
    if (!alone.isValid()) return alone;
    // The entry goes in as pattern text on purpose: list entries may be patterns. The \E ends a
    // quote the entry may have left open, so that it cannot swallow the boundary after it.
    const QString pattern = QStringLiteral("(*LIMIT_MATCH=%1)(?<!%2)(?:%3\\E)(?!%2)").arg(kMatchLimit).arg(kWordChar, entry);
    QRegularExpression expression(pattern, kOptions);
    expression.optimize();
    return expression;
}

} // namespace

struct ExplicitWordFilter::Compiled {
    // One per entry, in list order; an invalid entry has none.
    std::vector<std::optional<QRegularExpression>> patterns;
};

ExplicitWordFilter::ExplicitWordFilter(const QStringList& bannedWords)
    : m_bannedWords(bannedWords), m_compiled(std::make_unique<Compiled>())
{
    m_compiled->patterns.reserve(size_t(bannedWords.size()));
    for (const QString& entry : bannedWords) {
        QRegularExpression expression = compile(entry);
        if (expression.isValid()) {
            m_compiled->patterns.emplace_back(std::move(expression));
        } else {
            m_compiled->patterns.emplace_back(std::nullopt);
            m_skipped << entry;
            Diagnostics::log(QStringLiteral("ExplicitWordFilter"),
                             QStringLiteral("banned entry skipped, not a valid pattern: ") + expression.errorString());
        }
    }
}

ExplicitWordFilter::~ExplicitWordFilter() = default;

ExplicitWordMatch ExplicitWordFilter::check(const QString& text) const
{
    ExplicitWordMatch result;
    for (const auto& pattern : m_compiled->patterns) {
        if (!pattern) continue;
        bool hit = false;
        int kept = 0;
        // A search that runs out of its work cap simply ends the entry's matches.
        auto it = pattern->globalMatch(text);
        while (it.hasNext() && kept < kMaxRangesPerEntry) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedLength() == 0) continue;
            if (!hit) {
                result.words << match.captured();
                hit = true;
            }
            result.ranges << TextRange{match.capturedStart(), match.capturedLength()};
            ++kept;
        }
    }
    result.found = !result.words.isEmpty();
    return result;
}

std::shared_ptr<const ExplicitWordFilter> ExplicitWordFilter::current()
{
    static std::shared_ptr<const ExplicitWordFilter> cached = std::make_shared<ExplicitWordFilter>();
    QStringList list;
    if (const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getExplicitWords) {
        if (const auto data = reader->execute()) list = data->banned_words.value_or(QStringList());
    }
    if (cached->bannedWords() != list) cached = std::make_shared<ExplicitWordFilter>(list);
    return cached;
}

ExplicitWordMatch ExplicitWordFilter::checkPrompt(const QString& text)
{
    return current()->check(text);
}

void ExplicitWordFilter::findExplicitWords(const QString& text, const Completion& completion)
{
    const ExplicitWordMatch match = checkPrompt(text);
    if (completion) completion(match.found, match.words);
}

} // namespace ornivel
