// The database's write-ahead log over one session of prompt saves (300, 1,000 and 3,000 saves,
// each its own write transaction, the connection kept open as the app keeps it), beside the
// reference of bare SQLite in WAL mode with its defaults (a checkpoint every 1,000 pages, no size
// limit), which is how the store was set up before it kept its log small. Counters, in KiB once
// the session's last save is in: wal, the log's size on disk; db, the database's.
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

using namespace ornivel;

namespace {

QString promptText(int i)
{
    return QStringLiteral("a watercolour lighthouse at dusk, in the style of an old travel poster, number %1").arg(i);
}

void report(benchmark::State& state, const QString& database)
{
    state.counters["wal"] = double(QFileInfo(database + QStringLiteral("-wal")).size()) / 1024;
    state.counters["db"] = double(QFileInfo(database).size()) / 1024;
}

void BM_HistorySession(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("default.db"));
        LocalStorageManager manager(DatabaseConfiguration::make(database));
        LocalStorageFactory factory(manager);
        PromptHistoryManager prompts(factory, manager);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i)
            if (!prompts.savePrompt(promptText(i))) state.SkipWithError("a prompt was not saved");
        state.PauseTiming();
        report(state, database);
        state.ResumeTiming();
    }
}

void BM_BareSqliteSession(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("bare.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(database).constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE prompts (_order INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, creationTime INTEGER "
                         "NOT NULL, promptText TEXT NOT NULL, negativePromptText TEXT)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE INDEX prompts_promptText ON prompts (promptText)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE INDEX prompts_creationTime ON prompts (creationTime)", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prompts (id, creationTime, promptText) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
            const QByteArray text = promptText(i).toUtf8();
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, 1'700'000'000'000 + i);
            sqlite3_bind_text(insert, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        report(state, database);
        sqlite3_finalize(insert);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void sessions(benchmark::internal::Benchmark* b)
{
    b->Arg(300)->Arg(1'000)->Arg(3'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_HistorySession)->Apply(sessions);
BENCHMARK(BM_BareSqliteSession)->Apply(sessions);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
