#pragma once

#include "data/storage/NegativePromptData.h"
#include "data/storage/PromptData.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace ornivel {

class LocalStorageManager;

// The prompt and negative-prompt history queries, and the negative-prompt bookmark. Reads give
// plain copies, detached from the database; they are empty when the database cannot be opened
// or read, and show what waits to be written. Writes are made now or once the database frees (see
// LocalStorageManager); they give false, and leave the history as it was, when it refuses them.
class LocalStorageFactory {
public:
    using Clock = std::function<QDateTime()>;

    static LocalStorageFactory& shared();

    explicit LocalStorageFactory(LocalStorageManager& manager, Clock clock = &QDateTime::currentDateTimeUtc);

    // Entries whose text equals the text exactly (case and white space count), in stored order.
    QList<PromptData> getPrompts(const QString& text);
    // Every entry sorted by the named property ("creationTime", "promptText", ...); a name that is
    // not a property of the class gives an empty list. Entries that tie come in the order of the
    // sort too, the one saved last as the latest: every save stores its entry anew (see
    // PromptHistoryManager), so two saves in one millisecond still come newest first.
    QList<PromptData> getAllPrompts(const QString& sortedBy, bool ascending);
    // The entries of getAllPrompts() from offset on, at most count of them: a long history read
    // as a list shows it. Windows read one after another join up, as long as nothing is written
    // between them.
    QList<PromptData> getPrompts(const QString& sortedBy, bool ascending, qsizetype offset, qsizetype count);
    // The entries that come after the entry with that id in the same order, at most count of them:
    // the next window, read from the last entry of the one before at the cost of the first. The
    // same with the order turned round reads the window before an entry, and the last ones.
    // Empty when no entry has that id. With skip, the first skip of those entries are passed over.
    QList<PromptData> getPromptsAfter(const QString& sortedBy, bool ascending, const QUuid& after, qsizetype count,
                                      qsizetype skip = 0);
    // The id of every every-th entry of getAllPrompts() (the every-th, the 2 every-th, ...), read
    // without the entries themselves: the edges from which far windows are read by
    // getPromptsAfter().
    QList<QUuid> getPromptIdsEvery(const QString& sortedBy, bool ascending, qsizetype every);
    // The same ids read on a worker thread over a connection of its own, handed to done on the
    // main thread (none where they could not be read). False, and done is never called, where
    // such a read would not show the history as it is: while writes wait to be made.
    bool getPromptIdsEveryAside(const QString& sortedBy, bool ascending, qsizetype every,
                                std::function<void(std::optional<QList<QUuid>>)> done);
    // How many entries the history holds.
    qsizetype countPrompts();
    // Deletes the entry with the record's id; true when there is none either.
    bool deletePrompt(const PromptData& prompt);

    QList<NegativePromptData> getNegativePrompts(const QString& text);
    QList<NegativePromptData> getAllNegativePrompts(const QString& sortedBy, bool ascending);
    bool deleteNegativePrompt(const NegativePromptData& negativePrompt);

    // Bookmarks a negative prompt. When one with the same text is stored, that entry keeps its id
    // and text and takes the new tags and the current time; otherwise the record is added as given.
    bool saveNegativePrompt(const NegativePromptData& negativePrompt);

private:
    LocalStorageManager& m_manager;
    Clock m_clock;
};

} // namespace ornivel
