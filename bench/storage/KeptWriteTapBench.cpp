// A favourite tap while another program holds the database: the write is kept, in the journal
// file before the tap's answer and synced to the disk after it, on the journal's thread. Time is
// the main thread's wall time for the tap, CPU its own work; a difference would be a wait for the
// disk. Arguments: the writes kept before the tap, and how long the disk takes to sync (0: this
// machine's own disk; otherwise that many milliseconds before its sync, as a slow disk's).
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/KeptWritesFile.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredFavouriteStyle.h"
#include "platform/core/Diagnostics.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include <unistd.h>

#include <sqlite3.h>

using namespace ornivel;

namespace {

const QString kFunction = QStringLiteral("saveFavouriteStyle(_:featureType:)");

WriteBatch favourite(qint64 id)
{
    Style style;
    style.id = id;
    style.style_name = QStringLiteral("Style %1").arg(id);
    return WriteBatch().add(StoredFavouriteStyle(style, QStringLiteral("textToImage")));
}

// Another program's write transaction on the database, while the object lives.
class Hold {
public:
    explicit Hold(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        m_held = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Hold()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    bool held() const { return m_held; }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

void BM_FavouriteTapWhileHeld(benchmark::State& state)
{
    const int syncMilliseconds = int(state.range(1));
    if (syncMilliseconds > 0) {
        KeptWritesFile::setSyncForTesting([syncMilliseconds](int fd) {
            std::this_thread::sleep_for(std::chrono::milliseconds(syncMilliseconds));
            return ::fdatasync(fd) == 0 ? 0 : errno;
        });
    }
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("default.db"));
    LocalStorageManager manager(DatabaseConfiguration::make(database));
    if (!manager.database()) return state.SkipWithError("the database cannot be opened");
    qint64 id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto hold = std::make_unique<Hold>(database);
        if (!hold->held()) return state.SkipWithError("the database cannot be held");
        for (int i = 0; i < state.range(0); ++i) manager.write(favourite(++id), kFunction);
        state.ResumeTiming();
        if (manager.write(favourite(++id), kFunction) != LocalStorageManager::Written::later) state.SkipWithError("the tap's write was not kept");
        state.PauseTiming();
        hold.reset();
        if (manager.finishWrites() != 0 || manager.pendingWrites() != 0) state.SkipWithError("the kept writes were not made");
        state.ResumeTiming();
    }
    KeptWritesFile::setSyncForTesting({});
}

} // namespace

BENCHMARK(BM_FavouriteTapWhileHeld)->ArgNames({"kept", "sync_ms"})->Args({0, 0})->Args({10, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
// A slow disk's syncs take most of an iteration's untimed part: a fixed count keeps the run short.
BENCHMARK(BM_FavouriteTapWhileHeld)
    ->ArgNames({"kept", "sync_ms"})
    ->Args({0, 10})
    ->Args({10, 10})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each kept write says so on the console; that line is no part of the tap here.
    Diagnostics::setSink([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
