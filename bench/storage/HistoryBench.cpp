// The prompt history at 1,000, 10,000 and 100,000 entries, each figure beside its reference in
// bare SQLite on a table of the same shape:
//   BM_SaveNewPrompt      recording a new text (it is looked up first, then added in one write
//                         transaction, as in the app)  vs  BM_BareInsert: one prepared INSERT in its
//                         own transaction, same journal and durability;
//   BM_SaveStoredPrompt   recording a text already stored (it moves to the top);
//   BM_ReadNewestFirst    the whole history newest first, as records  vs  BM_BareSortedRead: the
//                         same rows read in the same order over an index into plain values;
//   BM_HistoryPage        one page of the sheet's list (PromptHistoryRows) read newest first:
//                         page:0 the first, page:1 the last (the jump to the end), page:2 the one
//                         after a kept page in the middle (scrolling), each to cost what the first
//                         does at every size; page:3 the last page counted to by OFFSET, as a
//                         reference of what reading by key saves; page:4 the middle page reached
//                         by a jump, far from any kept page, read after its kept edge (the pass
//                         over the ids that keeps the edges made by an earlier jump), to cost
//                         what the first does at every size too; page:5 that first jump with
//                         the pass over the ids made there, as a list does that no worker walked
//                         for: the cost the screen's lists keep off the main thread.
//   BM_HistoryJump        the jump to the middle page as the sheet makes it, the main thread's
//                         part alone: jump:0 the first jump into a list just made, whose edges a
//                         worker walked for meanwhile (findEdgesAside); jump:1 the same jump
//                         after an entry was deleted, the list less that row (withoutRow), its
//                         edges moved past it. Both to cost what the first page does (within 2 ms)
//                         at every size.
//   BM_DeleteAndShow      an entry deleted and the sheet's list made again less that row (its
//                         count and first page), as the screen does; held:1 while another
//                         program holds the database, so that the delete is kept (stored in its
//                         journal) and the count and page show it laid over what the database
//                         gives; held:0 the same on a free database. Both to fit in a frame at
//                         every size.
// Every database is a real file in a temporary folder.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredPromptData.h"
#include "features/blocks/prompt/history/PromptHistoryRows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

using namespace ornivel;

namespace {

const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

QString promptText(int i)
{
    return QStringLiteral("a watercolour lighthouse at dusk, number %1").arg(i);
}

// A history file of count prompts, each a second newer than the one before.
struct History {
    explicit History(int count)
        : size(count),
          manager(DatabaseConfiguration::make(dir.filePath(QStringLiteral("default.db")))),
          factory(manager, [this] { return clock(); }),
          prompts(factory, manager, [this] { return clock(); })
    {
        const Outcome<> filled = manager.database()->write([&](WriteTransaction& tx) {
            for (int i = 0; i < count; ++i)
                tx.add(StoredPromptData(PromptData{QUuid::createUuid(), clock(), promptText(i), std::nullopt}));
        });
        if (filled.isFailure()) qFatal("cannot fill the history: %s", qPrintable(filled.error().message));
    }

    QDateTime clock()
    {
        now = now.addSecs(1);
        return now;
    }

    int size;
    QTemporaryDir dir;
    QDateTime now = start;
    LocalStorageManager manager;
    LocalStorageFactory factory;
    PromptHistoryManager prompts;
};

History& history(int count)
{
    static std::map<int, std::unique_ptr<History>> made;
    std::unique_ptr<History>& h = made[count];
    if (!h) h = std::make_unique<History>(count);
    return *h;
}

// The same table in bare SQLite: write-ahead log, default durability, the same indexes.
struct BareTable {
    explicit BareTable(int count)
    {
        sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("bare.db"))).constData(), &db);
        exec("PRAGMA journal_mode = WAL");
        exec("CREATE TABLE prompts (_order INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, creationTime INTEGER "
             "NOT NULL, promptText TEXT NOT NULL, negativePromptText TEXT)");
        exec("CREATE INDEX prompts_promptText ON prompts (promptText)");
        exec("CREATE INDEX prompts_creationTime ON prompts (creationTime)");
        sqlite3_prepare_v2(db, "INSERT INTO prompts (id, creationTime, promptText, negativePromptText) VALUES (?1, ?2, ?3, NULL)",
                           -1, &insert, nullptr);
        exec("BEGIN");
        for (int i = 0; i < count; ++i) add(promptText(i));
        exec("COMMIT");
    }
    ~BareTable()
    {
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }

    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    void add(const QString& text)
    {
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, (now += 1000));
        sqlite3_bind_text(insert, 3, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }

    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    qint64 now = start.toMSecsSinceEpoch();
};

BareTable& bare(int count)
{
    static std::map<int, std::unique_ptr<BareTable>> made;
    std::unique_ptr<BareTable>& t = made[count];
    if (!t) t = std::make_unique<BareTable>(count);
    return *t;
}

void BM_SaveNewPrompt(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("a new prompt %1").arg(i++);
        if (!h.prompts.savePrompt(text)) state.SkipWithError("the prompt was not saved");
        // Keep the history at its size for the next round.
        state.PauseTiming();
        for (const PromptData& added : h.factory.getPrompts(text)) h.factory.deletePrompt(added);
        state.ResumeTiming();
    }
}

void BM_BareInsert(benchmark::State& state)
{
    BareTable& t = bare(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("a new prompt %1").arg(i++);
        t.exec("BEGIN IMMEDIATE");
        t.add(text);
        t.exec("COMMIT");
        state.PauseTiming();
        t.exec("DELETE FROM prompts WHERE _order = (SELECT max(_order) FROM prompts)");
        state.ResumeTiming();
    }
}

void BM_SaveStoredPrompt(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        if (!h.prompts.savePrompt(promptText(i++ % h.size))) state.SkipWithError("the prompt was not saved");
    }
}

void BM_ReadNewestFirst(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    for (auto _ : state) {
        const QList<PromptData> all = h.factory.getAllPrompts(QStringLiteral("creationTime"), false);
        if (all.size() != h.size) state.SkipWithError("the history lost entries");
        benchmark::DoNotOptimize(all.constData());
    }
    state.SetItemsProcessed(state.iterations() * h.size);
}

void BM_BareSortedRead(benchmark::State& state)
{
    BareTable& t = bare(int(state.range(0)));
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(t.db, "SELECT id, creationTime, promptText, negativePromptText FROM prompts ORDER BY creationTime DESC",
                       -1, &select, nullptr);
    for (auto _ : state) {
        QList<PromptData> all;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto text = [select](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                                         sqlite3_column_bytes(select, column));
            };
            std::optional<QString> negative;
            if (sqlite3_column_type(select, 3) != SQLITE_NULL) negative = text(3);
            all.append(PromptData{QUuid::fromString(QLatin1StringView(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)))),
                                  QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(select, 1), Qt::UTC), text(2),
                                  std::move(negative)});
        }
        sqlite3_reset(select);
        if (all.size() != state.range(0)) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(all.constData());
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HistoryPage(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    const QString sort = QStringLiteral("creationTime");
    const qsizetype rows = PromptHistoryRows::kPageRows;
    const qsizetype lastPage = (h.size - 1) / rows;
    for (auto _ : state) {
        state.PauseTiming();
        // A list just made, its row count read; for page:2 its middle page is already kept, for
        // page:4 a page a quarter down was jumped to, which kept the edges.
        const PromptHistoryRows list(h.factory, sort, false);
        const qsizetype middle = lastPage / 2;
        if (state.range(1) == 2) benchmark::DoNotOptimize(list.at(middle * rows));
        if (state.range(1) == 4) benchmark::DoNotOptimize(list.at(middle / 2 * rows));
        state.ResumeTiming();
        switch (state.range(1)) {
        case 0: benchmark::DoNotOptimize(list.at(0)); break;
        case 1: benchmark::DoNotOptimize(list.at(h.size - 1)); break;
        case 2: benchmark::DoNotOptimize(list.at((middle + 1) * rows)); break;
        case 3: benchmark::DoNotOptimize(h.factory.getPrompts(sort, false, lastPage * rows, rows)); break;
        case 4:
        case 5: benchmark::DoNotOptimize(list.at(middle * rows)); break;
        }
    }
}

// Runs the main thread's events until the list's edges are back from the worker that walks for
// them; false when they do not come.
bool edgesCame(const PromptHistoryRows& list)
{
    list.findEdgesAside();
    QDeadlineTimer deadline(60'000);
    while (!list.keepsEdges() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return list.keepsEdges();
}

// The entry deleted, the one an earlier round deleted put back first (it comes back to its place,
// which its time gives).
void putBack(History& h, const PromptData& entry, benchmark::State& state)
{
    if (h.manager.finishWrites() != 0 || h.manager.pendingWrites() != 0) state.SkipWithError("the delete was not made");
    if (h.manager.database()->write([&](WriteTransaction& tx) { tx.add(StoredPromptData(entry)); }).isFailure())
        state.SkipWithError("the entry was not put back");
}

void BM_HistoryJump(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    const bool afterDelete = state.range(1) != 0;
    const QString sort = QStringLiteral("creationTime");
    const qsizetype rows = PromptHistoryRows::kPageRows;
    const qsizetype middle = (h.size - 1) / rows / 2;
    // The entries deleted: near the top of the list, so that every edge after them moves.
    const QList<PromptData> newest = h.factory.getPrompts(sort, false, 0, 1000);
    const PromptHistoryRows shown(h.factory, sort, false);
    if (afterDelete && !edgesCame(shown)) state.SkipWithError("the edges did not come");
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PromptHistoryRows list;
        const qsizetype row = i++ % newest.size();
        if (afterDelete) {
            if (!h.factory.deletePrompt(newest[row])) state.SkipWithError("the entry was not deleted");
            list = shown.withoutRow(row);
            if (!list.keepsEdges()) state.SkipWithError("the delete lost the edges");
        } else {
            list = PromptHistoryRows(h.factory, sort, false);
            if (!edgesCame(list)) state.SkipWithError("the edges did not come");
        }
        state.ResumeTiming();
        const std::optional<PromptData> jumped = list.at(middle * rows);
        state.PauseTiming();
        if (!jumped || jumped->id != h.factory.getPrompts(sort, false, middle * rows, 1).value(0).id)
            state.SkipWithError("the jump landed on another entry");
        if (afterDelete) putBack(h, newest[row], state);
        state.ResumeTiming();
    }
}

void BM_DeleteAndShow(benchmark::State& state)
{
    History& h = history(int(state.range(0)));
    const bool held = state.range(1) != 0;
    const QString sort = QStringLiteral("creationTime");
    const QList<PromptData> entries = h.factory.getPrompts(sort, true, 0, 1000);
    const PromptHistoryRows shown(h.factory, sort, false);
    if (!edgesCame(shown)) state.SkipWithError("the edges did not come");
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(h.dir.filePath(QStringLiteral("default.db"))).constData(), &other);
    const auto hold = [&] {
        if (held && sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("cannot hold the database");
    };
    hold();
    qsizetype i = 0;
    for (auto _ : state) {
        const qsizetype oldest = i++ % entries.size();
        const PromptData& entry = entries[oldest];
        h.factory.deletePrompt(entry);
        // Read oldest first, the entry is as far from the end of the newest-first list.
        const PromptHistoryRows list = shown.withoutRow(h.size - 1 - oldest);
        benchmark::DoNotOptimize(list.at(0));
        if (list.size() != h.size - 1) state.SkipWithError("the list does not show the delete");
        // The delete made and the entry put back, so that each round keeps one delete at most.
        state.PauseTiming();
        if (held) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        putBack(h, entry, state);
        hold();
        state.ResumeTiming();
    }
    if (held) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

void heldOrFree(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"entries", "held"});
    for (const int entries : {1'000, 10'000, 100'000})
        for (const int held : {0, 1}) b->Args({entries, held});
    b->UseRealTime();
}

// Each round of a jump waits for a walk over the ids, or puts an entry back, outside its time:
// a few dozen rounds give the figure.
void jumps(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"entries", "jump"});
    for (const int entries : {1'000, 10'000, 100'000})
        for (const int jump : {0, 1}) b->Args({entries, jump});
    b->Iterations(40)->UseRealTime();
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1'000)->Arg(10'000)->Arg(100'000)->UseRealTime();
}

void pages(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"entries", "page"});
    for (const int entries : {1'000, 10'000, 100'000})
        for (const int page : {0, 1, 2, 3, 4, 5}) b->Args({entries, page});
    b->UseRealTime();
}

} // namespace

BENCHMARK(BM_SaveNewPrompt)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareInsert)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveStoredPrompt)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadNewestFirst)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSortedRead)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryPage)->Apply(pages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistoryJump)->Apply(jumps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteAndShow)->Apply(heldOrFree)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
